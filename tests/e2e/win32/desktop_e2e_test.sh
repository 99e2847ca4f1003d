#!/usr/bin/env bash
# The Windows program under Wine, on a desktop with a window manager, used as
# a person would, with Wine's notepad as the other application (Wine's hooks
# and hotkeys see Wine's windows only): a sideways drag across a phrase in
# notepad puts it in the keyword box and its bank lines in the results box; a
# vertical drag sends nothing; F7 hides and F8 shows the window while notepad
# has the focus; the window floats above others; a GBK bank dragged from
# another application onto the bank box reads right under a GBK locale.
# Usage: desktop_e2e_test.sh QLOOKUP_EXE PROBE_EXE   (run under wine_on_xvfb --wm)
set -euo pipefail
here=$(dirname "$0")
source "$here/../desktop_helpers.sh"
source "$here/probe_helpers.sh"

qlookup=$1 probe=$2
work=$(mktemp -d)
trap 'kill ${NOTEPAD_PID:-} ${QLOOKUP_PID:-} ${SOURCE_PID:-} 2>/dev/null || true; rm -rf "$work"' EXIT

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
clipboard_is() { [[ "$(xclip -o -selection clipboard 2>/dev/null)" == "$1" ]]; }

phrase="capital of France"
rule=$(printf -- '-%.0s' {1..64})
printf '%s\r\n' "Paris is the capital of France"$'\t'"yes" "Berlin"$'\t'"no" \
    "capital of France?"$'\t'"Paris" >"$work/bank.txt"
for line in {1..40}; do printf '%s\r\n' "$phrase"; done >"$work/notes.txt"

# The first Wine program on a display starts the prefix's server and its
# services first: 30 s and more on a loaded machine.
readonly START_LIMIT=180
# start_qlookup [NAME=VALUE...]: with these in its environment.
start_qlookup() {
    env "$@" "$WITH_WINE" "$qlookup" &
    QLOOKUP_PID=$!
    wait_until "$START_LIMIT" window_exists '^QLookup$' || fail "the QLookup window did not appear"
    TOOL=$(find_window '^QLookup$')
}
# A barrier for the input records: F7's hotkey message is queued after the
# records of everything sent before it, so once the window is hidden, those
# records have been handled. F8 shows the window again.
hide_and_show() {
    xdotool key F7
    wait_until 30 is_withdrawn "$TOOL" || fail "F7 did not hide the window"
    xdotool key F8
    wait_until 30 is_viewable "$TOOL" || fail "F8 did not show the window"
}

start_qlookup
"$WITH_WINE" notepad "$(windows_path "$work/notes.txt")" &
NOTEPAD_PID=$!
wait_until "$START_LIMIT" window_exists 'Notepad' || fail "notepad did not open the notes"
NOTEPAD=$(find_window 'Notepad')
# Below the search window, which floats over the top of the screen.
xdotool windowsize --sync "$NOTEPAD" 700 500 windowmove --sync "$NOTEPAD" 100 450

echo "-- the window floats above others"
wait_until 30 has_net_wm_state "$TOOL" _NET_WM_STATE_ABOVE || fail "the window is not kept above others"

echo "-- a sideways drag across a phrase in notepad looks it up"
probe set Text5 "$work/bank.txt"
xdotool windowactivate --sync "$NOTEPAD"
eval "$(xdotool getwindowgeometry --shell "$NOTEPAD")"
# Every line of the notes is the phrase: from the left margin of a line to
# well past its end selects the whole phrase.
line_y=$((Y + 120))
xdotool mousemove "$((X + 2))" "$line_y" mousedown 1
for step in 20 60 120 200 300; do xdotool mousemove "$((X + step))" "$line_y"; done
xdotool mouseup 1
wait_until 30 box_is Text1 "$phrase" || fail "the keyword box did not get the phrase: '$(probe get Text1)'"
printf -v expected '%s\r\n%s\r\n%s\r\n%s\r\n' "Paris is the capital of France"$'\t'"yes" "$rule" \
    "capital of France?"$'\t'"Paris" "$rule"
wait_until 30 box_is Text4 "$expected" || fail "the results box did not list the bank lines: '$(probe get Text4)'"

echo "-- a vertical drag sends nothing"
# A click ends the polling that the smear started.
xdotool mousemove "$((X + 50))" "$line_y" click 1
hide_and_show
printf 'before the drag' | xclip -selection clipboard
wait_until 30 clipboard_is 'before the drag' || fail "xclip did not take the clipboard"
printf 'sentinel' >"$work/sentinel.txt"
probe set Text1 "$work/sentinel.txt"
xdotool mousemove "$((X + 2))" "$line_y" mousedown 1
for step in 20 40 60 80; do xdotool mousemove "$((X + 2))" "$((line_y + step))"; done
xdotool mouseup 1
hide_and_show
# A copy keystroke would have emptied the clipboard first.
clipboard_is 'before the drag' || fail "a vertical drag touched the clipboard"
box_is Text1 sentinel || fail "a vertical drag changed the keyword box: '$(probe get Text1)'"

echo "-- F7 hides and F8 shows the window while notepad has the focus"
xdotool windowactivate --sync "$NOTEPAD"
wait_until 30 is_active "$NOTEPAD" || fail "notepad did not get the focus"
wait_until 30 has_input_focus "$NOTEPAD" || fail "notepad did not get the keyboard focus"
xdotool key F7
wait_until 30 is_withdrawn "$TOOL" || fail "F7 from notepad did not hide the window"
xdotool key F8
wait_until 30 is_viewable "$TOOL" || fail "F8 from notepad did not show the window"
wait_until 30 has_net_wm_state "$TOOL" _NET_WM_STATE_ABOVE || fail "the window is no longer above others"

echo "-- closing the window ends the program"
probe close
wait_until 30 process_ended "$QLOOKUP_PID" || fail "closing the window did not end the program"
QLOOKUP_PID=

echo "-- a GBK bank dragged onto the bank box reads right under a GBK locale"
localedef -i zh_CN -f GBK "$work/zh_CN.GBK" 2>/dev/null || true
[[ -d "$work/zh_CN.GBK" ]] || fail "localedef could not make a GBK locale"
# "北京\t首都\r\n题\tti\r\n" in GBK.
printf '\xB1\xB1\xBE\xA9\t\xCA\xD7\xB6\xBC\r\n\xCC\xE2\tti\r\n' >"$work/gbk_bank.txt"
# Notepad takes dropped files too: it must not lie under the drag's path.
wmctrl -i -c "$NOTEPAD"
wait_until 30 process_ended "$NOTEPAD_PID" || fail "notepad did not close"
NOTEPAD_PID=
start_qlookup LOCPATH="$work" LC_ALL=zh_CN.GBK
/usr/bin/python3 "$here/drag_file_source.py" "$work/gbk_bank.txt" 100 500 >"$work/source.log" 2>&1 &
SOURCE_PID=$!
wait_until 30 window_exists '^drag source$' || fail "the drag source did not open: $(cat "$work/source.log")"
SOURCE=$(find_window '^drag source$')
eval "$(xdotool getwindowgeometry --shell "$SOURCE")"
read -r left top right bottom < <(probe rect Text5 | tr -d '\r')
# source_said LINE...: the drag source has told one of these steps.
source_said() { grep -qx "${@/#/-e}" "$work/source.log"; }
# Each step waits for the other side's answer to the one before: the drag
# begins once the pointer moves with the button held; a single move then
# puts it on the bank box, so the box's answer is for that point, and only
# an accepted drag drops when the button is released.
xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT / 2))" mousedown 1 mousemove_relative 20 0
wait_until 30 source_said begun || fail "the drag did not begin: $(cat "$work/source.log")"
xdotool mousemove "$(((left + right) / 2))" "$(((top + bottom) / 2))"
wait_until 30 source_said accepted || fail "the bank box did not accept the drag: $(cat "$work/source.log")"
xdotool mouseup 1
wait_until 30 source_said dropped 'not dropped' || fail "the drag did not end: $(cat "$work/source.log")"
source_said dropped || fail "the drop did not happen: $(cat "$work/source.log")"
printf -v gbk_text '北京\t首都\r\n题\tti\r\n'
wait_until 30 box_is Text5 "$gbk_text" || fail "the GBK bank did not read right: '$(probe get Text5 | od -c | head)'"

echo "windows desktop: all checks passed"
