#!/usr/bin/python3
# Usage: drag_file_source.py FILE X Y
# A small GTK window at X, Y that lets one file be dragged out of it, as a
# file manager does (text/uri-list), so a test can drop the file on a window
# with a real drag and drop between X clients. It tells each step of the
# drag on a line of its own, at once, so that the test can wait for one
# before it takes the next:
#   begun         the drag has started
#   accepted      the window under the pointer answered that it takes the file
#   refused       ... answered that it does not (after an "accepted")
#   dropped       the target took the file
#   not dropped   the drag ended without a drop
# GTK drops only on a target whose answer arrived before the button was
# released, so the test releases only after "accepted".
import sys

import gi

# Both pinned before either is imported: with GTK 4's introspection data on
# the machine, an unpinned Gdk loads 4.0, and Gtk 3.0 then cannot load.
gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

path, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
uri = GLib.filename_to_uri(path, None)


def tell(step):
    print(step, flush=True)


accepted = False


def on_action_changed(context, action):
    global accepted
    if action or accepted:
        tell("accepted" if action else "refused")
    accepted = bool(action)


def on_drag_begin(widget, context):
    context.connect("action-changed", on_action_changed)
    tell("begun")


def on_drag_end(widget, context):
    tell("dropped" if context.get_selected_action() else "not dropped")


window = Gtk.Window(title="drag source")
window.set_default_size(160, 80)
window.move(x, y)
button = Gtk.Button(label="bank file")
button.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
button.drag_source_add_uri_targets()
button.connect("drag-data-get", lambda widget, context, data, info, time: data.set_uris([uri]))
button.connect("drag-begin", on_drag_begin)
button.connect("drag-end", on_drag_end)
window.add(button)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
