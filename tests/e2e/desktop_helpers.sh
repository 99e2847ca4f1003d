# Shell helpers for the desktop tests: waiting with deadlines, finding
# windows, starting a real editor with a document. Sourced, not run.

# wait_until SECONDS COMMAND...: runs COMMAND until it succeeds or time is up.
wait_until() {
    local limit=$1; shift
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        if (( SECONDS >= deadline )); then return 1; fi
        sleep 0.05
    done
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# process_ended PID: the process is gone, or has ended and waits to be reaped.
process_ended() { ! kill -0 "$1" 2>/dev/null || grep -q '^State:.*zombie' "/proc/$1/status"; }

# The first window whose title matches, once it is mapped.
find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
window_exists() { [[ -n "$(find_window "$1")" ]]; }

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
is_unmapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsUnMapped'; }
# Hidden, and the window manager is done with it (it takes WM_STATE away, or
# sets it to Withdrawn, last). A window shown again before then loses the
# state it asks for, as the window manager clears the window's _NET_WM_STATE
# late.
is_withdrawn() {
    is_unmapped "$1" || return 1
    local state
    state=$(xprop -id "$1" WM_STATE 2>/dev/null)
    [[ "$state" != *"window state"* || "$state" == *"window state: Withdrawn"* ]]
}

# The window the window manager reports as active.
active_window() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'; }
is_active() { [[ $(( $(active_window) )) -eq $(( $1 )) ]]; }
# The window that has the X input focus. Wine takes the focus itself when the
# window manager offers it, a moment after the window manager calls the
# window active: keys sent in between go elsewhere.
has_input_focus() { [[ $(( $(xdotool getwindowfocus) )) -eq $(( $1 )) ]]; }

has_net_wm_state() { xprop -id "$1" _NET_WM_STATE | grep -q "$2"; }

# start_editor FILE: starts mousepad on FILE, sets EDITOR_PID and EDITOR_WINDOW.
start_editor() {
    # No session bus here: keep GTK from looking for accessibility and dconf.
    NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory mousepad "$1" >/dev/null 2>&1 &
    EDITOR_PID=$!
    local title
    title=$(basename "$1")
    wait_until 30 window_exists "$title" || fail "the editor did not open $1"
    EDITOR_WINDOW=$(find_window "$title")
}

# run_ok COMMAND...: runs a start of the program that must end by itself with
# status 0.
run_ok() {
    local status=0
    timeout 60 "$@" || status=$?
    (( status == 0 )) || fail "'$*' ended with status $status"
}

# check_start_options WINDOW FOCUS_KEPT RUN...: WINDOW, the running copy's
# window, is shown. `RUN --hide`, `--toggle` and `--show` hide and show it as
# F7 and F8 do; FOCUS_KEPT (a command) must hold after each showing.
check_start_options() {
    local window=$1 focus_kept=$2; shift 2
    run_ok "$@" --hide
    wait_until 30 is_withdrawn "$window" || fail "--hide did not hide the window"
    run_ok "$@" --hide
    is_withdrawn "$window" || fail "--hide showed the hidden window"
    run_ok "$@" --toggle
    wait_until 30 is_viewable "$window" || fail "--toggle did not show the hidden window"
    $focus_kept || fail "--toggle took the focus"
    run_ok "$@" --toggle
    wait_until 30 is_withdrawn "$window" || fail "--toggle did not hide the shown window"
    run_ok "$@" --show
    wait_until 30 is_viewable "$window" || fail "--show did not show the window"
    $focus_kept || fail "--show took the focus"
    run_ok "$@" --show
    is_viewable "$window" || fail "--show hid the shown window"
}
