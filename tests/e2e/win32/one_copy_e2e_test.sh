#!/usr/bin/env bash
# The Windows program under Wine, on a desktop with a window manager: a second
# start shows the running copy's hidden window and ends at once with status 0,
# leaving one copy; a copy killed outright keeps no later start from running;
# with F8 held by another program, F7 is not taken either and hides nothing.
# --hide, --toggle and --show hide and show the running copy's window; with no
# copy running, --hide starts none and --toggle starts one; any other option
# ends with status 2 (the program has no console to write its usage to).
# Usage: one_copy_e2e_test.sh QLOOKUP_EXE OTHER_PROGRAM_EXE   (run under wine_on_xvfb --wm)
set -euo pipefail
here=$(dirname "$0")
source "$here/../desktop_helpers.sh"

qlookup=$1 other_program=$2
work=$(mktemp -d)
trap 'kill ${QLOOKUP_PID:-} ${HOLDER_PID:-} 2>/dev/null || true; rm -rf "$work"' EXIT

other_program() { "$WITH_WINE" "$other_program" "$@"; }
window_count_is() { [[ "$(other_program count-windows | tr -d '\r')" == "$1" ]]; }

start_qlookup() {
    "$WITH_WINE" "$qlookup" "$@" &
    QLOOKUP_PID=$!
    wait_until 60 window_exists '^QLookup$' || fail "the QLookup window did not appear"
    TOOL=$(find_window '^QLookup$')
}
# Hotkeys reach Wine's programs only while a Wine window has the focus.
hide_with_f7() {
    xdotool windowactivate --sync "$TOOL"
    wait_until 30 has_input_focus "$TOOL" || fail "the QLookup window did not get the keyboard focus"
    xdotool key F7
    wait_until 30 is_withdrawn "$TOOL" || fail "F7 did not hide the window"
}
second_start() {
    local status=0
    timeout 60 "$WITH_WINE" "$qlookup" || status=$?
    (( status == 0 )) || fail "the second start ended with status $status"
}

start_qlookup

echo "-- a second start shows the hidden window of the running copy and ends"
hide_with_f7
second_start
wait_until 30 is_viewable "$TOOL" || fail "the second start did not show the running copy's window"
kill -0 "$QLOOKUP_PID" || fail "the running copy ended"
window_count_is 1 || fail "there are $(other_program count-windows) QLookup windows"

echo "-- a second start while the window is shown leaves it shown"
second_start
is_viewable "$TOOL" || fail "the window went away"
window_count_is 1 || fail "there are $(other_program count-windows) QLookup windows"

echo "-- --hide, --toggle and --show reach the running copy"
# Under openbox, Wine hands a newly shown window the focus: not checked here.
check_start_options "$TOOL" true "$WITH_WINE" "$qlookup"

echo "-- an option of no meaning ends with status 2 and changes nothing"
for option in --bogus show; do
    status=0
    timeout 60 "$WITH_WINE" "$qlookup" "$option" || status=$?
    (( status == 2 )) || fail "'$option' ended with status $status"
done
is_viewable "$TOOL" || fail "an option of no meaning hid the window"
window_count_is 1 || fail "there are $(other_program count-windows) QLookup windows"

echo "-- a copy killed outright leaves nothing that stops the next start"
"$WITH_WINE" taskkill /f /im qlookup.exe >/dev/null 2>&1 || true
wait_until 30 process_ended "$QLOOKUP_PID" || fail "the copy was not killed"
wait "$QLOOKUP_PID" 2>/dev/null || true
wait_until 30 window_count_is 0 || fail "the killed copy's window stayed"
echo "-- with no copy running, --hide starts none and --toggle starts one"
run_ok "$WITH_WINE" "$qlookup" --hide
window_count_is 0 || fail "--hide started a copy"
start_qlookup --toggle
hide_with_f7
second_start
wait_until 30 is_viewable "$TOOL" || fail "the new copy did not answer a second start"

echo "-- with F8 held by another program, F7 hides nothing"
xdotool windowactivate --sync "$TOOL"
wmctrl -i -c "$TOOL"
wait_until 30 process_ended "$QLOOKUP_PID" || fail "closing the window did not end the program"
other_program hold-f8 >"$work/holder.log" 2>&1 &
HOLDER_PID=$!
wait_until 30 grep -q ready "$work/holder.log" || fail "the other program could not take F8: $(cat "$work/holder.log")"
start_qlookup
other_program key-free F7 || fail "F7 stays registered although F8 could not be"
xdotool windowactivate --sync "$TOOL"
wait_until 30 has_input_focus "$TOOL" || fail "the QLookup window did not get the keyboard focus"
# F8 reaches the other program after F7 has gone wherever it goes.
xdotool key F7 F8
wait_until 30 grep -q F8 "$work/holder.log" || fail "the other program did not get F8"
is_viewable "$TOOL" || fail "F7 hid the window although F8 could not bring it back"

echo "one copy under Wine: all checks passed"
