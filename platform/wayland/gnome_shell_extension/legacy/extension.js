// QLookup's extension in the format of GNOME 43 and 44 (imports.); the work
// is done in bridge.js, which the build copies beside this file in the
// same format.
'use strict';

const {Gio, GLib, Meta, Shell, St} = imports.gi;
const Main = imports.ui.main;
const Me = imports.misc.extensionUtils.getCurrentExtension();

class QLookupExtension {
    enable() {
        this._stopBridge = Me.imports.bridge.startBridge({Gio, GLib, Meta, Shell, St}, {global, Main});
    }

    disable() {
        this._stopBridge?.();
        this._stopBridge = null;
    }
}

function init() {
    return new QLookupExtension();
}
