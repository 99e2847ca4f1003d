#!/usr/bin/env bash
# In a Wayland session, beside a native GTK program that has the focus: the
# program's window (through XWayland) is hidden and shown by --hide, --toggle
# and --show from another start, never taking the focus, and a second start
# shows it again.
# Usage: wayland_start_options_test.sh QLOOKUP_BINARY NOTES_WINDOW
#        (run under a headless compositor: with_sway, with_kwin, with_gnome_shell)
set -euo pipefail
source "$(dirname "$0")/desktop_helpers.sh"

qlookup=$1 notes_window=$2
trap 'kill ${NOTES_PID:-} ${QLOOKUP_PID:-} 2>/dev/null || true' EXIT

python3 "$notes_window" "capital of France" >"$XDG_RUNTIME_DIR/notes.out" &
NOTES_PID=$!
wait_until 30 grep -q ready "$XDG_RUNTIME_DIR/notes.out" || fail "the GTK window did not appear"
"$qlookup" &
QLOOKUP_PID=$!
wait_until 30 window_exists '^QLookup$' || fail "the QLookup window did not appear"
TOOL=$(find_window '^QLookup$')

# The native program keeps the focus: no window of XWayland, ours least of
# all, is the active one.
ours_not_active() { ! is_active "$TOOL"; }

echo "-- --hide, --toggle and --show reach the running copy"
check_start_options "$TOOL" ours_not_active "$qlookup"
run_ok "$qlookup" --hide
wait_until 30 is_withdrawn "$TOOL" || fail "--hide did not hide the window"
run_ok "$qlookup"
wait_until 30 is_viewable "$TOOL" || fail "a second start did not show the window"
kill -0 "$QLOOKUP_PID" || fail "the running copy ended"
echo "start options in a Wayland session: all checks passed"
