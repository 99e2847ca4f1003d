#!/usr/bin/env bash
# The copy keystroke of a smear under Wine, as a key-logging Wine window sees
# it, with Shift or Alt held on the keyboard (Wine takes the test's XTest
# keys for the keyboard's): the window gets Ctrl+C alone, C pressed with Ctrl
# the only modifier down, the held key back down afterwards, and no key
# opens its window menu. No window manager: one would take Alt with a drag
# for moving windows.
# Usage: exact_ctrl_c_e2e_test.sh QLOOKUP_EXE KEY_LOGGER_EXE   (run under wine_on_xvfb)
set -euo pipefail
here=$(dirname "$0")
source "$here/../desktop_helpers.sh"

qlookup=$1 key_logger=$2
work=$(mktemp -d)
trap 'kill ${LOGGER_PID:-} ${QLOOKUP_PID:-} 2>/dev/null || true; rm -rf "$work"' EXIT
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

"$WITH_WINE" "$qlookup" &
QLOOKUP_PID=$!
wait_until 60 window_exists '^QLookup$' || fail "the QLookup window did not appear"

# start_logger: a fresh key-logging window with the focus; its log in $log.
start_logger() {
    [[ -n "${LOGGER_PID:-}" ]] && kill "$LOGGER_PID" 2>/dev/null && wait "$LOGGER_PID" 2>/dev/null || true
    log=$work/keys-$RANDOM.log
    "$WITH_WINE" "$key_logger" "$(windows_path "$log")" &
    LOGGER_PID=$!
    wait_until 60 window_exists '^key logger$' || fail "the key logger did not open"
    LOGGER=$(find_window '^key logger$')
    xdotool windowfocus --sync "$LOGGER"
    eval "$(xdotool getwindowgeometry --shell "$LOGGER")"
    # A key both ways tells that the window has the keyboard.
    wait_until 30 bash -c "xdotool key F12; grep -q 'vk123↑' '$log'" || fail "the key logger did not get the keyboard"
    mark_log
}
# mark_log: from now on keys_seen shows only what the logger writes later.
mark_log() { mark=$(wc -l <"$log"); }
# smear: a sideways drag across the logger's window.
smear() {
    local y=$((Y + HEIGHT / 2))
    xdotool mousemove "$((X + 40))" "$y" mousedown 1
    for step in 60 90 120 160 200; do xdotool mousemove "$((X + step))" "$y"; done
    xdotool mouseup 1
}
keys_seen() { tail -n "+$((mark + 1))" "$log" | tr -d '\r' | tr '\n' ' ' | sed 's/ $//'; }
# keys_are TEXT: the logger wrote exactly TEXT since the mark, once it has
# written as many lines.
keys_are() {
    local want=$1
    wait_until 30 bash -c "[[ \$(wc -l <'$log') -ge $((mark + $(wc -w <<<"$want"))) ]]" || true
    [[ "$(keys_seen)" == "$want" ]] || fail "the window saw '$(keys_seen)', not '$want'"
}

echo "-- Shift held while smearing: Ctrl+C alone, Shift back down"
start_logger
xdotool keydown shift
wait_until 30 grep -q 'Shift↓' "$log" || fail "the logger did not see Shift"
mark_log
smear
keys_are "Shift↑ Ctrl↓ C↓[Ctrl] C↑ Ctrl↑ Shift↓"
xdotool keyup shift
keys_are "Shift↑ Ctrl↓ C↓[Ctrl] C↑ Ctrl↑ Shift↓ Shift↑"

echo "-- Alt held while smearing: Ctrl+C alone, Alt back down, no menu"
start_logger
xdotool keydown alt
wait_until 30 grep -q 'Alt↓' "$log" || fail "the logger did not see Alt"
mark_log
smear
keys_are "Ctrl↓ Alt↑ Ctrl↓ C↓[Ctrl] C↑ Ctrl↑ Alt↓ Ctrl↓ Ctrl↑"
xdotool keyup alt
keys_are "Ctrl↓ Alt↑ Ctrl↓ C↓[Ctrl] C↑ Ctrl↑ Alt↓ Ctrl↓ Ctrl↑ Alt↑"

echo "-- the logger would have noticed a menu: a lone Alt tap opens one"
mark_log
xdotool key alt
keys_are "Alt↓ Alt↑ menu"

echo "windows exact Ctrl+C: all checks passed"
