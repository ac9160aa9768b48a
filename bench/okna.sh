# Shared by the benchmarks that start the program under Xvfb (sourced):
#   ekran DISPLAY W H   uses the X server on DISPLAY when one runs there
#                       (it is left running), or starts Xvfb on it with a
#                       screen of W x H (its pid in XVFB); exports DISPLAY
#   okno TITLE          prints the first visible window of the program
#                       ($PROG) with that title; fails when there is none
#   zhdat TITLE         waits up to 20 s for it; prints its id
#   papka_zapuska PREFIX  makes the run directory RUN under /tmp; on exit the
#                       program ($PROG), the Xvfb started here ($XVFB) and RUN
#                       are gone
ekran() {
    export DISPLAY="$1"
    if ! xdpyinfo >/dev/null 2>&1; then
        Xvfb "${1%.*}" -screen 0 "$2x$3x24" >/dev/null 2>&1 &
        XVFB=$!
    fi
    i=0
    until xdpyinfo >/dev/null 2>&1; do
        i=$((i + 1))
        [ $i -gt 200 ] && { echo "Xvfb did not start on $1" >&2; exit 1; }
        sleep 0.05
    done
}
okno() {
    for w in $(xdotool search --onlyvisible --pid "$PROG" 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
    done
    return 1
}
zhdat() {
    i=0
    while ! okno "$1"; do
        i=$((i + 1))
        [ $i -gt 4000 ] && { echo "no window \"$1\"" >&2; exit 1; }
        sleep 0.002
    done
}
papka_zapuska() {
    RUN=$(mktemp -d "/tmp/$1_XXXXXX")
    XVFB=
    PROG=
    trap ubrat EXIT INT TERM
}
ubrat() {
    [ -n "$PROG" ] && kill "$PROG" 2>/dev/null || true
    [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null || true
    rm -rf "$RUN"
}
