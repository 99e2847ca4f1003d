#!/usr/bin/python3
# Usage: drag_file_source.py FILE X Y
# A small GTK window at X, Y that lets one file be dragged out of it, as a
# file manager does (text/uri-list), so a test can drop the file on a window
# with a real drag and drop between X clients. Prints "dropped" when a drop
# target took the file.
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

path, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
uri = GLib.filename_to_uri(path, None)

window = Gtk.Window(title="drag source")
window.set_default_size(160, 80)
window.move(x, y)
button = Gtk.Button(label="bank file")
button.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
button.drag_source_add_uri_targets()
button.connect("drag-data-get", lambda widget, context, data, info, time: data.set_uris([uri]))


def on_drag_end(widget, context):
    print("dropped" if context.get_selected_action() else "not dropped", flush=True)


button.connect("drag-end", on_drag_end)
window.add(button)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
