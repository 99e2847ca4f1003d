#!/usr/bin/env bash
# The tool as built, on a desktop with a window manager and a real editor:
# the window floats above others, F7 hides it and F8 shows it from the editor
# without taking the editor's focus, and closing it ends the program cleanly;
# the toolkit's own command-line options are refused.
# Usage: hotkeys_and_topmost_test.sh QLOOKUP_BINARY   (run under with_xvfb --wm)
set -euo pipefail
source "$(dirname "$0")/desktop_helpers.sh"

qlookup=$1
work=$(mktemp -d)
trap 'kill ${EDITOR_PID:-} ${QLOOKUP_PID:-} 2>/dev/null || true; rm -rf "$work"' EXIT

printf 'capital of France\n' > "$work/notes.txt"
start_editor "$work/notes.txt"

# The toolkit's own options are none of the program's: were these honoured,
# the window would open off this display.
status=0
timeout 60 "$qlookup" -platform offscreen -reverse 2>"$work/err.log" || status=$?
(( status == 2 )) && grep -q '^usage: qlookup' "$work/err.log" || fail "toolkit options were taken (status $status)"
"$qlookup" &
QLOOKUP_PID=$!
wait_until 30 window_exists '^QLookup$' || fail "the QLookup window did not appear on the display"
tool=$(find_window '^QLookup$')

wait_until 30 has_net_wm_state "$tool" _NET_WM_STATE_ABOVE || fail "the window is not kept above others"

xdotool windowactivate --sync "$EDITOR_WINDOW"
wait_until 30 is_active "$EDITOR_WINDOW" || fail "the editor did not get the focus"

xdotool key F7
wait_until 30 is_withdrawn "$tool" || fail "F7 did not hide the window"

xdotool key F8
wait_until 30 is_viewable "$tool" || fail "F8 did not show the window"
is_active "$EDITOR_WINDOW" || fail "showing the window took the focus from the editor"
wait_until 30 has_net_wm_state "$tool" _NET_WM_STATE_ABOVE || fail "the window is no longer above others"

# A second F8 while shown, and F7 then F8 again, still work.
xdotool key F8 F7
wait_until 30 is_withdrawn "$tool" || fail "F7 after F8 did not hide the window"
xdotool key F8
wait_until 30 is_viewable "$tool" || fail "F8 did not show the window again"

wmctrl -i -c "$tool"
wait_until 30 process_ended "$QLOOKUP_PID" || fail "closing the window did not end the program"
wait "$QLOOKUP_PID" || fail "the program did not exit cleanly"
QLOOKUP_PID=
echo "hotkeys and topmost: all checks passed"
