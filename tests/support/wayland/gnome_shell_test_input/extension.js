// For the tests only: a virtual mouse and keyboard inside GNOME Shell, which
// offers no protocol for them to its clients, driven over the session bus
// with the line commands of virtual_input.cpp; and the displays of the
// session, told once the shell has started and left its overview.
// Commands: "move X Y", "press", "release" (left button), "key NAME..."
// (pressed in order, released in reverse; XKB names), "focus" (the process
// id of the window with the focus, 0 for none), "above PID" ("true" when
// the shell keeps that process's window above others), "activate PID" (gives
// that process's window the focus, as a click on it would; "ok", or "no
// window"), "ready" (WAYLAND_DISPLAY
// DISPLAY XAUTHORITY, or "starting"). Each answer comes once the shell has
// handled the input.
'use strict';

const {Clutter, Gio, GLib} = imports.gi;
const Main = imports.ui.main;

const BUS_NAME = 'org.example.qlookup.TestInput';
const OBJECT_PATH = '/org/example/qlookup/TestInput';
const INTERFACE_XML = `<node><interface name="${BUS_NAME}">
  <method name="Command"><arg type="s" direction="in"/><arg type="s" direction="out"/></method>
</interface></node>`;

class TestInput {
    enable() {
        const seat = Clutter.get_default_backend().get_default_seat();
        this._pointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
        this._keyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
        this._started = !Main.layoutManager._startingUp;
        this._startupId = Main.layoutManager.connect('startup-complete', () => {
            this._started = true;
        });
        this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE_XML, this);
        this._object.export(Gio.DBus.session, OBJECT_PATH);
        this._nameId = Gio.bus_own_name_on_connection(Gio.DBus.session, BUS_NAME,
            Gio.BusNameOwnerFlags.NONE, null, null);
    }

    disable() {
        Gio.bus_unown_name(this._nameId);
        this._object.unexport();
        Main.layoutManager.disconnect(this._startupId);
        this._pointer = this._keyboard = null;
    }

    CommandAsync([line], invocation) {
        const answer = this._run(line.split(' '));
        // Low priority: after the shell has dispatched the input queued now.
        GLib.idle_add(GLib.PRIORITY_LOW, () => {
            invocation.return_value(new GLib.Variant('(s)', [answer]));
            return GLib.SOURCE_REMOVE;
        });
    }

    _run([command, ...words]) {
        const now = GLib.get_monotonic_time();
        switch (command) {
        case 'move':
            this._pointer.notify_absolute_motion(now, Number(words[0]), Number(words[1]));
            return 'ok';
        case 'press':
        case 'release':
            this._pointer.notify_button(now, Clutter.BUTTON_PRIMARY,
                command === 'press' ? Clutter.ButtonState.PRESSED : Clutter.ButtonState.RELEASED);
            return 'ok';
        case 'key': {
            const keyvals = words.map(name => Clutter[`KEY_${name}`]);
            if (keyvals.some(keyval => keyval === undefined))
                return 'unknown key';
            keyvals.forEach(keyval => this._keyboard.notify_keyval(now, keyval, Clutter.KeyState.PRESSED));
            keyvals.reverse().forEach(keyval => this._keyboard.notify_keyval(now, keyval, Clutter.KeyState.RELEASED));
            return 'ok';
        }
        case 'focus':
            return String(global.display.focus_window?.get_pid() ?? 0);
        case 'above':
            return String(this._windowOf(Number(words[0]))?.is_above() ?? false);
        case 'activate': {
            const window = this._windowOf(Number(words[0]));
            window?.activate(global.get_current_time());
            return window ? 'ok' : 'no window';
        }
        case 'ready':
            return this._ready();
        default:
            return 'unknown command';
        }
    }

    _windowOf(processId) {
        return global.get_window_actors().map(actor => actor.meta_window)
            .find(candidate => candidate.get_pid() === processId);
    }

    // The shell opens in its overview: Escape leaves it, as a person would.
    _ready() {
        if (!this._started)
            return 'starting';
        if (Main.overview.visible) {
            if (!this._escapePressed)
                this._run(['key', 'Escape']);
            this._escapePressed = true;
            return 'starting';
        }
        return ['WAYLAND_DISPLAY', 'DISPLAY', 'XAUTHORITY'].map(name => GLib.getenv(name) ?? '').join(' ');
    }
}

function init() {
    return new TestInput();
}
