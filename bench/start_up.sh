#!/bin/sh
# Start-up of the program under Xvfb on the sample line, without Save.sav:
# from the start of the process to the date dialog shown, plus from its
# answer (Enter) to the console window shown; each run in a fresh run
# directory. Prints every run and the median.
#
#   bench/start_up.sh [runs [display]]   (default 7 and :53; needs Xvfb and xdotool)
#
# SBORKA names the build tree of the program (default build/). Prints the
# stable line read by scripts:
#   start-up to the console shown, median of N runs: S s
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
RAZ=${1:-7}
EKRAN=${2:-:53}
SBORKA=${SBORKA:-$ROOT/build}
BIN="$SBORKA/zovav"
[ -x "$BIN" ] || { echo "no $BIN: build first" >&2; exit 1; }

. "$ROOT/bench/okna.sh"
papka_zapuska zovav_start

ekran "$EKRAN" 1600 1200

VREMENA=
n=0
while [ $n -lt "$RAZ" ]; do
    n=$((n + 1))
    rm -rf "$RUN"/*
    cp "$ROOT"/data/line/* "$RUN"/
    cd "$RUN"
    T0=$(date +%s.%N)
    "$BIN" >/dev/null 2>&1 &
    PROG=$!
    D=$(zhdat "Текущая дата")
    T1=$(date +%s.%N)
    # A key sent before the dialog takes input is lost: sent again after
    # 0.3 s while the console is not shown, the time counted from the last.
    k=0
    while :; do
        xdotool key --window "$D" Return 2>/dev/null
        T2=$(date +%s.%N)
        j=0
        while ! okno "Zovav ARU" >/dev/null && [ $j -lt 150 ]; do
            j=$((j + 1))
            sleep 0.002
        done
        okno "Zovav ARU" >/dev/null && break
        k=$((k + 1))
        [ $k -gt 50 ] && { echo "the console was not shown" >&2; exit 1; }
    done
    T3=$(date +%s.%N)
    kill "$PROG" 2>/dev/null || true
    wait "$PROG" 2>/dev/null || true
    PROG=
    cd "$ROOT"
    S=$(echo "$T1 - $T0 + $T3 - $T2" | bc -l | xargs printf %.3f)
    echo "run $n: $S s"
    VREMENA="$VREMENA $S"
done
echo "$VREMENA" | tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 }
    END { printf "start-up to the console shown, median of %d runs: %.3f s\n", NR,
          NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
