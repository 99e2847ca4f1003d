// The selections and the hotkeys of a GNOME Shell session, handed to QLookup
// over the session bus. The shell offers its clients no way to watch the
// selections or to take a key whichever window has the focus; an extension
// inside the shell can do both. Shared by the entry files of both extension
// formats (extension.js for GNOME 45 and later, legacy/extension.js for
// GNOME 43 and 44): the shell's modules come in as arguments, since the two
// formats import them differently.
//
// Only while QLookup runs (its name is on the session bus) is any selection
// read or any key taken: PRIMARY and CLIPBOARD text goes to its
// SelectionChanged each time the selection changes hands (an empty text when
// it holds none), and F7 and F8 go to its HotkeyPressed. Text selected in
// QLookup's own boxes is no smear and is not sent.

const BUS_NAME = 'org.example.qlookup';
const OBJECT_PATH = '/org/example/qlookup/ShellExtension';
const INTERFACE_NAME = 'org.example.qlookup.ShellExtension';
const HOTKEYS = ['F7', 'F8'];
// QLookup's boxes offer their selections with a type of this name, the rest
// of which names the run; one QLookup runs in a session.
const QLOOKUP_TYPE_PREFIX = 'application/x-qlookup-from-';

export function startBridge({Gio, GLib, Meta, Shell, St}, {global, Main}) {
    const selection = global.display.get_selection();
    const clipboard = St.Clipboard.get_default();
    const watchedTypes = new Map([
        [Meta.SelectionType.SELECTION_PRIMARY, {name: 'primary', type: St.ClipboardType.PRIMARY}],
        [Meta.SelectionType.SELECTION_CLIPBOARD, {name: 'clipboard', type: St.ClipboardType.CLIPBOARD}],
    ]);
    const grabbed = new Map();  // accelerator action -> key name
    const readings = new Map();  // selection name -> number of its latest reading
    let programRuns = false;

    function call(method, parameters) {
        Gio.DBus.session.call(BUS_NAME, OBJECT_PATH, INTERFACE_NAME, method, parameters, null,
            Gio.DBusCallFlags.NO_AUTO_START, -1, null, null);
    }

    // A reading overtaken by a later change of the same selection is dropped.
    function readAndSend({name, type}) {
        const reading = (readings.get(name) ?? 0) + 1;
        readings.set(name, reading);
        clipboard.get_text(type, (_clipboard, text) => {
            if (programRuns && readings.get(name) === reading)
                call('SelectionChanged', new GLib.Variant('(ss)', [name, text ?? '']));
        });
    }

    // The selection's owner offers it with QLookup's type: it was made in its
    // boxes. Known from the owner's offer itself, whatever came before or after.
    function selectedInQLookup(selectionType) {
        return (selection.get_mimetypes(selectionType) ?? []).some(type => type.startsWith(QLOOKUP_TYPE_PREFIX));
    }

    // Nothing is read, and a reading still under way is overtaken.
    function passOver({name}) {
        readings.set(name, (readings.get(name) ?? 0) + 1);
    }

    function grabHotkeys() {
        for (const key of HOTKEYS) {
            const action = global.display.grab_accelerator(key, Meta.KeyBindingFlags.NONE);
            if (action === Meta.KeyBindingAction.NONE)
                continue;
            // The shell lets a grabbed key through only in the modes named here.
            Main.wm.allowKeybinding(Meta.external_binding_name_for_action(action), Shell.ActionMode.ALL);
            grabbed.set(action, key);
        }
    }

    function releaseHotkeys() {
        for (const action of grabbed.keys()) {
            global.display.ungrab_accelerator(action);
            Main.wm.allowKeybinding(Meta.external_binding_name_for_action(action), Shell.ActionMode.NONE);
        }
        grabbed.clear();
    }

    const watchId = Gio.bus_watch_name(Gio.BusType.SESSION, BUS_NAME, Gio.BusNameWatcherFlags.NONE,
        () => {
            programRuns = true;
            grabHotkeys();
        },
        () => {
            programRuns = false;
            releaseHotkeys();
        });
    const ownerChangedId = selection.connect('owner-changed', (_selection, selectionType) => {
        const watched = watchedTypes.get(selectionType);
        if (!programRuns || !watched)
            return;
        if (watched.name === 'primary' && selectedInQLookup(selectionType))
            passOver(watched);
        else
            readAndSend(watched);
    });
    const acceleratorId = global.display.connect('accelerator-activated', (_display, action) => {
        const key = grabbed.get(action);
        if (key)
            call('HotkeyPressed', new GLib.Variant('(s)', [key]));
    });

    return function stopBridge() {
        global.display.disconnect(acceleratorId);
        selection.disconnect(ownerChangedId);
        Gio.bus_unwatch_name(watchId);
        programRuns = false;
        releaseHotkeys();
    };
}
