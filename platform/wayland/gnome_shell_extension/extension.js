// QLookup's extension in the format of GNOME 45 and later (ES modules); the
// work is done in bridge.js.
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import Meta from 'gi://Meta';
import Shell from 'gi://Shell';
import St from 'gi://St';
import * as Main from 'resource:///org/gnome/shell/ui/main.js';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

import {startBridge} from './bridge.js';

export default class QLookupExtension extends Extension {
    enable() {
        this._stopBridge = startBridge({Gio, GLib, Meta, Shell, St}, {global, Main});
    }

    disable() {
        this._stopBridge?.();
        this._stopBridge = null;
    }
}
