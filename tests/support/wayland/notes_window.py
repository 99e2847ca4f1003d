#!/usr/bin/env python3
"""A native GTK window (on Wayland) showing a document, for the tests: it
fills the screen and, once drawn, prints one line
    ready LINE0_X LINE0_Y LINE1_X LINE1_Y CHAR_WIDTH
(the screen position of each line's first character, halfway up the line,
and the width of one character in its monospace font), so that a test can
select text in it by a drag. Each line "focus?" on its standard input is
answered "focused yes" or "focused no": whether the window has the keyboard
focus.
Usage: notes_window.py TEXT   (lines separated by LF; at most two are located)"""
import sys
import warnings

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk, Pango  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)  # override_font: the plainest way to a big font
text = sys.argv[1]
window = Gtk.Window(title="notes")
view = Gtk.TextView()
view.get_buffer().set_text(text)
view.override_font(Pango.FontDescription("Monospace 24"))
window.add(view)
window.connect("destroy", Gtk.main_quit)


def line_start(line):
    buffer = view.get_buffer()
    spot = view.get_iter_location(buffer.get_iter_at_line(line))
    x, y = view.buffer_to_window_coords(Gtk.TextWindowType.WIDGET, spot.x, spot.y + spot.height // 2)
    return view.translate_coordinates(window, x, y)


def report_once_fullscreen():
    """Polled until the window fills the screen; then reports, once."""
    screen = Gdk.Display.get_default().get_monitor(0).get_geometry()
    state = window.get_window().get_state() if window.get_window() else 0
    if not state & Gdk.WindowState.FULLSCREEN or view.get_allocated_width() != screen.width:
        return True
    char_width = view.create_pango_layout("M").get_pixel_size()[0]
    (x0, y0), (x1, y1) = line_start(0), line_start(1)
    print(f"ready {x0} {y0} {x1} {y1} {char_width}", flush=True)
    return False


def answer_questions(channel, _condition):
    line = channel.readline()
    if not line:
        return False
    if line.strip() == "focus?":
        print("focused " + ("yes" if window.is_active() else "no"), flush=True)
    return True


GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, answer_questions)
window.fullscreen()
window.show_all()
GLib.timeout_add(50, report_once_fullscreen)
Gtk.main()
