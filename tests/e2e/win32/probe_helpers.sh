# Sourced by the Windows end-to-end scripts, which set $probe to the probe's
# program: another Windows program that reads and sets the running program's
# boxes with WM_GETTEXT and WM_SETTEXT, and always says why it fails.
probe() { "$WITH_WINE" --again-if-silent "$probe" "$@"; }
# box_is NAME TEXT: the box holds exactly TEXT.
box_is() { [[ "$(probe get "$1"; echo x)" == "$2x" ]]; }
