#!/bin/sh
# The program under Xvfb on the sample line: start-up to the console shown
# (no Save.sav, the date dialog answered at once), then the speed raised to
# x 500 and the program's use of one core and its resident memory measured
# over a stretch of real time.
#
#   bench/gui_x500.sh [seconds]      (default 30; needs Xvfb and xdotool)
#
# Prints stable lines read by scripts:
#   start-up to the console shown: S s
#   cpu at x500: F of one core over N s
#   resident memory after N s at x500: M MB
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
SEKUND=${1:-30}
BIN="$ROOT/build/zovav"
[ -x "$BIN" ] || { echo "no $BIN: build first" >&2; exit 1; }

EKRAN=:$((90 + $$ % 9))
Xvfb "$EKRAN" -screen 0 1600x1200x24 >/dev/null 2>&1 &
XVFB=$!
RUN=$(mktemp -d /tmp/zovav_gui_XXXXXX)
PROG=
ubrat() {
    [ -n "$PROG" ] && kill "$PROG" 2>/dev/null || true
    kill "$XVFB" 2>/dev/null || true
    rm -rf "$RUN"
}
trap ubrat EXIT INT TERM
export DISPLAY="$EKRAN"
sleep 1
cp data/line/* "$RUN"/
cd "$RUN"

okno() { # the first visible window of the program with that title
    for w in $(xdotool search --onlyvisible --pid "$PROG" 2>/dev/null); do
        [ "$(xdotool getwindowname "$w")" = "$1" ] && { echo "$w"; return 0; }
    done
    return 1
}
zhdat() { # waits up to 20 s for the window; prints its id
    i=0
    while ! okno "$1"; do
        i=$((i + 1))
        [ $i -gt 4000 ] && { echo "no window \"$1\"" >&2; exit 1; }
        sleep 0.005
    done
}

T0=$(date +%s.%N)
"$BIN" >/dev/null 2>&1 &
PROG=$!
D=$(zhdat "Текущая дата")
T1=$(date +%s.%N)
xdotool key --window "$D" Return
T2=$(date +%s.%N)
K=$(zhdat "Zovav ARU")
T3=$(date +%s.%N)
echo "start-up to the console shown: $(echo "$T1 - $T0 + $T3 - $T2" | bc -l | xargs printf %.3f) s"

xdotool key --window "$K" --repeat 499 --delay 2 equal
sleep 1
TIK=$(getconf CLK_TCK)
C0=$(awk '{print $14 + $15}' /proc/$PROG/stat)
S0=$(date +%s.%N)
sleep "$SEKUND"
C1=$(awk '{print $14 + $15}' /proc/$PROG/stat)
S1=$(date +%s.%N)
echo "cpu at x500: $(echo "($C1 - $C0) / $TIK / ($S1 - $S0)" | bc -l | xargs printf %.3f) of one core over $SEKUND s"
RSS=$(awk '/^VmRSS/ {print $2}' /proc/$PROG/status)
echo "resident memory after $SEKUND s at x500: $(echo "$RSS / 1024" | bc -l | xargs printf %.1f) MB"
