// The GNOME Shell extension's shared logic (bridge.js) as an ES module, the
// form GNOME 45 and later load, against a small fake of the shell's objects
// (the end-to-end test runs the other form in a real GNOME Shell 43):
// nothing is read or grabbed before the program's name appears; each change
// of PRIMARY or CLIPBOARD sends its text, a reading overtaken by a later one
// is dropped, a PRIMARY made in QLookup's boxes is neither read nor sent
// (copied, it is); the grabbed keys are sent by name; all of it stops when the
// program's name goes and when the bridge stops.
// Usage: gjs -m gnome_shell_bridge_test.js BRIDGE_JS
import GLib from 'gi://GLib';
import System from 'system';

const {startBridge} = await import(`file://${System.programArgs[0]}`);

const PRIMARY = 1, CLIPBOARD = 2, DND = 3;  // Meta.SelectionType, St.ClipboardType
let failures = 0;
function check(condition, what) {
    if (!condition) {
        printerr(`FAIL: ${what}`);
        failures++;
    }
}

class Signals {
    constructor() { this.handlers = new Map(); this.nextId = 1; }
    connect(name, handler) { this.handlers.set(this.nextId, {name, handler}); return this.nextId++; }
    disconnect(id) { this.handlers.delete(id); }
    emit(name, ...args) {
        for (const entry of [...this.handlers.values()].filter(e => e.name === name))
            entry.handler(this, ...args);
    }
}

const calls = [], readings = [], allowed = new Map(), grabs = new Map();
let watcher = null;
const Gio = {
    BusType: {SESSION: 'session'},
    BusNameWatcherFlags: {NONE: 0},
    DBusCallFlags: {NO_AUTO_START: 1},
    bus_watch_name: (_type, name, _flags, appeared, vanished) => {
        watcher = {name, appeared, vanished};
        return 7;
    },
    bus_unwatch_name: id => { if (id === 7) watcher = null; },
    DBus: {session: {call: (bus, path, iface, method, parameters) =>
        calls.push({bus, method, values: parameters.deepUnpack()})}},
};
const Meta = {
    SelectionType: {SELECTION_PRIMARY: PRIMARY, SELECTION_CLIPBOARD: CLIPBOARD, SELECTION_DND: DND},
    KeyBindingFlags: {NONE: 0},
    KeyBindingAction: {NONE: 0},
    external_binding_name_for_action: action => `external-grab-${action}`,
};
const Shell = {ActionMode: {NONE: 0, ALL: -1}};
const St = {
    ClipboardType: {PRIMARY, CLIPBOARD},
    Clipboard: {get_default: () => ({get_text: (type, done) => readings.push({type, done})})},
};
const selection = new Signals();
const display = new Signals();
let nextAction = 40;
const offeredTypes = new Map();  // selection type -> the owner's mime types
selection.get_mimetypes = type => offeredTypes.get(type) ?? [];
display.get_selection = () => selection;
display.grab_accelerator = key => { grabs.set(nextAction, key); return nextAction++; };
display.ungrab_accelerator = action => grabs.delete(action);
const Main = {wm: {allowKeybinding: (name, mode) => allowed.set(name, mode)}};

const stopBridge = startBridge({Gio, GLib, Meta, Shell, St}, {global: {display}, Main});
check(watcher?.name === 'org.example.qlookup', 'the program\'s name is watched');

selection.emit('owner-changed', PRIMARY, null);
check(readings.length === 0, 'a selection is read before the program runs');
check(grabs.size === 0, 'keys are grabbed before the program runs');

watcher.appeared();
check([...grabs.values()].join() === 'F7,F8', `F7 and F8 are grabbed: ${[...grabs.values()]}`);
check([...grabs.keys()].every(action => allowed.get(`external-grab-${action}`) === Shell.ActionMode.ALL),
    'the grabbed keys are let through in every mode');

selection.emit('owner-changed', PRIMARY, null);
selection.emit('owner-changed', DND, null);
selection.emit('owner-changed', CLIPBOARD, null);
check(readings.map(r => r.type).join() === `${PRIMARY},${CLIPBOARD}`, 'PRIMARY and CLIPBOARD are read, DND is not');
readings.shift().done(null, 'capital');
readings.shift().done(null, null);
check(JSON.stringify(calls.map(c => [c.bus, c.method, c.values])) ===
    JSON.stringify([['org.example.qlookup', 'SelectionChanged', ['primary', 'capital']],
        ['org.example.qlookup', 'SelectionChanged', ['clipboard', '']]]),
    `each selection's text is sent, a selection without text as empty: ${JSON.stringify(calls)}`);

calls.length = 0;
selection.emit('owner-changed', PRIMARY, null);
selection.emit('owner-changed', PRIMARY, null);
const [first, second] = readings.splice(0);
second.done(null, 'capital of');
first.done(null, 'cap');
check(JSON.stringify(calls.map(c => c.values)) === JSON.stringify([['primary', 'capital of']]),
    `an overtaken reading is dropped: ${JSON.stringify(calls)}`);

calls.length = 0;
selection.emit('owner-changed', PRIMARY, null);
const underWay = readings.shift();
const qlookupTypes = ['text/plain;charset=utf-8', 'application/x-qlookup-from-0123abcd'];
offeredTypes.set(PRIMARY, qlookupTypes);
offeredTypes.set(CLIPBOARD, qlookupTypes);
selection.emit('owner-changed', PRIMARY, null);
check(readings.length === 0, 'a selection made in QLookup is read');
underWay.done(null, 'capital of France');
selection.emit('owner-changed', CLIPBOARD, null);
readings.shift().done(null, 'Berlin');
check(JSON.stringify(calls.map(c => c.values)) === JSON.stringify([['clipboard', 'Berlin']]),
    `a selection made in QLookup overtakes the reading before it and is not sent; copied, it is: ${JSON.stringify(calls)}`);
offeredTypes.clear();

calls.length = 0;
const [f7Action] = [...grabs].find(([, key]) => key === 'F7');
display.emit('accelerator-activated', f7Action, null, 0);
display.emit('accelerator-activated', 999, null, 0);
check(JSON.stringify(calls.map(c => [c.method, c.values])) === JSON.stringify([['HotkeyPressed', ['F7']]]),
    `a grabbed key is sent by name, another action not at all: ${JSON.stringify(calls)}`);

calls.length = 0;
selection.emit('owner-changed', PRIMARY, null);
watcher.vanished();
readings.shift().done(null, 'late');
selection.emit('owner-changed', PRIMARY, null);
check(calls.length === 0 && readings.length === 0, 'nothing is sent or read once the program is gone');
check(grabs.size === 0, 'the keys are given back once the program is gone');

watcher.appeared();
stopBridge();
check(grabs.size === 0 && watcher === null, 'stopping gives the keys back and stops watching');
check(selection.handlers.size === 0 && display.handlers.size === 0, 'stopping disconnects from the shell');

if (failures > 0)
    System.exit(1);
print('bridge.js OK');
