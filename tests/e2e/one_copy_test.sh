#!/usr/bin/env bash
# One copy per desktop session, on a desktop with a window manager and a real
# editor: a second start shows the running copy's hidden window without taking
# the editor's focus and ends at once with status 0, leaving one copy; a copy
# killed without a chance to clean up (its lock file and socket left behind)
# keeps no later start from running, and the new copy answers later starts.
# --hide, --toggle and --show hide and show the running copy's window; with no
# copy running, --hide starts none and --toggle starts it; any other option
# gets the usage and status 2.
# Usage: one_copy_test.sh QLOOKUP_BINARY   (run under with_xvfb --wm)
set -euo pipefail
source "$(dirname "$0")/desktop_helpers.sh"

qlookup=$1
work=$(mktemp -d)
trap 'kill ${EDITOR_PID:-} ${QLOOKUP_PID:-} 2>/dev/null || true; rm -rf "$work"' EXIT
# The session's lock and socket go into a runtime directory of this test's own.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

start_first_copy() {
    "$qlookup" &
    QLOOKUP_PID=$!
    wait_until 30 window_exists '^QLookup$' || fail "the QLookup window did not appear"
    TOOL=$(find_window '^QLookup$')
}
# second_start: a later start, which must hand over and end by itself.
second_start() {
    local status=0
    timeout 60 "$qlookup" >"$work/second.log" 2>&1 || status=$?
    (( status == 0 )) || fail "the second start ended with status $status: $(cat "$work/second.log")"
}

printf 'capital of France\n' >"$work/notes.txt"
start_editor "$work/notes.txt"
start_first_copy

echo "-- a second start shows the hidden window of the running copy and ends"
xdotool windowactivate --sync "$EDITOR_WINDOW"
wait_until 30 is_active "$EDITOR_WINDOW" || fail "the editor did not get the focus"
xdotool key F7
wait_until 30 is_withdrawn "$TOOL" || fail "F7 did not hide the window"
second_start
wait_until 30 is_viewable "$TOOL" || fail "the second start did not show the running copy's window"
is_active "$EDITOR_WINDOW" || fail "showing the window took the focus from the editor"
kill -0 "$QLOOKUP_PID" || fail "the running copy ended"
[[ "$(xdotool search --onlyvisible --name '^QLookup$' | wc -l)" == 1 ]] || fail "more than one QLookup window"

echo "-- a second start while the window is shown leaves it shown"
second_start
is_viewable "$TOOL" || fail "the window went away"

echo "-- --hide, --toggle and --show reach the running copy"
check_start_options "$TOOL" "is_active $EDITOR_WINDOW" "$qlookup"

echo "-- an option of no meaning gets the usage and status 2, and changes nothing"
for option in --bogus show "--show --hide"; do
    status=0
    # shellcheck disable=SC2086 # the last case is two options
    timeout 60 "$qlookup" $option >"$work/out.log" 2>"$work/err.log" || status=$?
    (( status == 2 )) || fail "'$option' ended with status $status"
    grep -q '^usage: qlookup \[--show | --hide | --toggle\]$' "$work/err.log" || fail "'$option' gave no usage"
    [[ ! -s "$work/out.log" ]] || fail "'$option' wrote to the output"
done
is_viewable "$TOOL" || fail "an option of no meaning hid the window"

echo "-- a copy killed outright leaves nothing that stops the next start"
kill -KILL "$QLOOKUP_PID"
wait "$QLOOKUP_PID" 2>/dev/null || true
compgen -G "$work/runtime/qlookup-*.socket" >/dev/null || fail "no socket of the killed copy to start beside"
wait_until 30 bash -c "! xdotool search --onlyvisible --name '^QLookup$'" || fail "the killed copy's window stayed"
start_first_copy
xdotool key F7
wait_until 30 is_withdrawn "$TOOL" || fail "F7 did not hide the new copy's window"
second_start
wait_until 30 is_viewable "$TOOL" || fail "the new copy did not answer a second start"

wmctrl -i -c "$TOOL"
wait_until 30 process_ended "$QLOOKUP_PID" || fail "closing the window did not end the program"
wait "$QLOOKUP_PID" || fail "the program did not exit cleanly"
QLOOKUP_PID=

echo "-- with no copy running, --hide starts none and --toggle starts one"
run_ok "$qlookup" --hide
! window_exists '^QLookup$' || fail "--hide opened a window"
"$qlookup" --toggle &
QLOOKUP_PID=$!
wait_until 30 window_exists '^QLookup$' || fail "--toggle started no program"
TOOL=$(find_window '^QLookup$')
run_ok "$qlookup" --hide
wait_until 30 is_withdrawn "$TOOL" || fail "the copy --toggle started did not answer --hide"
kill "$QLOOKUP_PID"
wait "$QLOOKUP_PID" 2>/dev/null || true
QLOOKUP_PID=
echo "one copy: all checks passed"
