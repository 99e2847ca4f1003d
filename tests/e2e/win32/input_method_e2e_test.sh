#!/usr/bin/env bash
# Chinese typed into the Windows program's bank and keyword boxes through a
# real input method: fcitx5 with pinyin, which Wine reaches over XIM. The
# keys are XTest's, as a person's would be; another program reads the boxes
# with WM_GETTEXT. "nihao" and Space put 你好 at the caret once, and Ctrl+Z
# takes it back whole.
# Usage: input_method_e2e_test.sh QLOOKUP_EXE PROBE_EXE
#        (run under wine_on_xvfb --wm and with_fcitx5, which sets XMODIFIERS)
set -euo pipefail
here=$(dirname "$0")
source "$here/../desktop_helpers.sh"
source "$here/probe_helpers.sh"

qlookup=$1 probe=$2
work=$(mktemp -d)
trap 'xdotool keyup ctrl 2>/dev/null; kill ${QLOOKUP_PID:-} 2>/dev/null || true; rm -rf "$work"' EXIT

show_box() { probe get "$1" | od -An -c | head -n 4; }
pinyin_is_on() { fcitx5-remote -s pinyin && [[ "$(fcitx5-remote -n)" == pinyin ]]; }

[[ "${XMODIFIERS:-}" == @im=fcitx ]] || fail "XMODIFIERS does not name fcitx5: run under with_fcitx5"

"$WITH_WINE" "$qlookup" &
QLOOKUP_PID=$!
# The first Wine program on a display starts the prefix's server and its
# services first: 30 s and more on a loaded machine.
wait_until 180 window_exists '^QLookup$' || fail "the QLookup window did not appear"
TOOL=$(find_window '^QLookup$')
xdotool windowactivate --sync "$TOOL"
wait_until 30 has_input_focus "$TOOL" || fail "the QLookup window did not get the keyboard focus"

# Kept on one row, with a lone LF and a tab that must come back as they were.
printf '问：\t\n答' >"$work/before.txt"
before=$(cat "$work/before.txt"; echo x); before=${before%x}

# pinyin_into BOX: "nihao" and Space typed at the end of the box's text put
# 你好 there once; Ctrl+Z takes it back whole.
pinyin_into() {
    local box=$1
    probe set "$box" "$work/before.txt"
    wait_until 30 box_is "$box" "$before" || fail "$box did not take the text: $(show_box "$box")"
    # A click at the right of the box, as low as its middle, is past the end
    # of the text's only row: the caret goes to the end.
    local left top right bottom
    read -r left top right bottom < <(probe rect "$box" | tr -d '\r')
    xdotool mousemove "$((right - 30))" "$(((top + bottom) / 2))" click 1
    # fcitx5 switches the input method of the input context that has the
    # focus, and loads its pinyin engine a while after it starts.
    wait_until 60 pinyin_is_on || fail "fcitx5 did not switch to pinyin in $box"
    xdotool type --delay 50 nihao
    xdotool key space
    wait_until 30 box_is "$box" "${before}你好" || fail "$box does not read ${before}你好: $(show_box "$box")"
    # The input method has nothing composing, so it passes Ctrl+Z on.
    # Control is held until the undo is seen, as a hand holds it: Z goes to
    # the input method and back, and a release sent at once overtook it
    # here, so that a plain z was typed.
    xdotool keydown ctrl key z
    local undone=0
    wait_until 30 box_is "$box" "$before" && undone=1
    xdotool keyup ctrl
    (( undone )) || fail "Ctrl+Z did not take 你好 back in $box: $(show_box "$box")"
}

echo "-- pinyin typed into the bank box commits Chinese once, and Ctrl+Z takes it back"
pinyin_into Text5
echo "-- the same in the keyword box"
pinyin_into Text1

echo "windows input method: all checks passed"
