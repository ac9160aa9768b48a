#!/bin/sh
# The program under Xvfb on the sample line with twenty trains running: the
# run directory holds the sample line with its formation plan emptied and a
# state image with the trains of bench_trains at 08:00, the duty officers'
# reports and the random trains off (bench_save_twenty), so that no voice
# message returns the clock to real speed; the program goes on from it, the
# console opens the three chart windows (Tab, "\", "~"), every window is laid
# out side by side in full view, the speed is raised to x 500, and over a
# stretch of real time the script measures:
#   - the pace of the simulated clock: the clock of the saves (Save.sav is
#     written every 10 simulated minutes, the header holds the clock and the
#     date) against the real times at which they were written;
#   - the program's use of one core;
#   - its resident memory at the start, halfway and at the end.
#
#   bench/gui_x500.sh [seconds [display]]   (default 30 and :53; needs Xvfb and xdotool)
#
# SBORKA names the build tree of the program (default build/).
#
# Prints stable lines read by scripts:
#   simulated seconds per real second at x500: P (target 500 within 1 %)
#   cpu at x500: F of one core over N s
#   resident memory at x500: M0 MB at the start, M1 MB after N/2 s, M2 MB after N s
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
SEKUND=${1:-30}
EKRAN=${2:-:53}
SBORKA=${SBORKA:-$ROOT/build}
BIN="$SBORKA/zovav"
OBRAZ="$SBORKA/bench_save_twenty"
for f in "$BIN" "$OBRAZ"; do
    [ -x "$f" ] || { echo "no $f: build first" >&2; exit 1; }
done

. "$ROOT/bench/okna.sh"
papka_zapuska zovav_gui

cp data/line/* "$RUN"/
# Only the twenty trains run: the formation plan is emptied to its end mark.
awk '/^\[Data_Plan_Form\]/ { plan = 1; print; next }
     /^\[/ { plan = 0 }
     plan && /^[0-9]/ { next }
     { print }' data/line/Data.dat >"$RUN/Data.dat"
"$OBRAZ" "$RUN" >/dev/null
cd "$RUN"

ekran "$EKRAN" 2560 2048
# Real time of the last save, simulated seconds since 1 January of its
# clock, and the records of its train section: "mtime seconds records".
# Read again when a save lands between the two looks at the file.
sohranenie() {
    while :; do
        m0=$(stat -c %.9Y Save.sav)
        z=$(od -A n -t u1 -w18 -j 16 -N 18 Save.sav)
        m1=$(stat -c %.9Y Save.sav)
        [ "$m0" = "$m1" ] && break
    done
    echo "$m0 $z" | awk '{
        split("0 31 59 90 120 151 181 212 243 273 304 334", d, " ")
        print $1, ((d[$9] + $8 - 1) * 24 + $4) * 3600 + $5 * 60 + $6 + $7 / 10, $18
    }'
}
rss() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' /proc/"$PROG"/status; }
cpu() { awk '{print $14 + $15}' /proc/"$PROG"/stat; }

"$BIN" >/dev/null 2>&1 &
PROG=$!
K=$(zhdat "Zovav ARU")
xdotool key --window "$K" Tab backslash grave 2>/dev/null
G=$(zhdat "График исполненного движения")
N=$(zhdat "Нормативный график движения поездов")
S=$(zhdat "Графики скоростей составов")
# No window manager: the windows are laid out by hand, none covering another.
xdotool windowmove "$K" 0 0 2>/dev/null
for w in "$G:0" "$N:690" "$S:1380"; do
    xdotool windowsize "${w%:*}" 1270 660 windowmove "${w%:*}" 1290 "${w#*:}" 2>/dev/null
done

xdotool key --window "$K" --repeat 499 --delay 2 equal 2>/dev/null
sleep 2
TIK=$(getconf CLK_TCK)
C0=$(cpu)
S0=$(date +%s.%N)
Z0=$(sohranenie)
M0=$(rss)
sleep $((SEKUND / 2))
M1=$(rss)
sleep $((SEKUND - SEKUND / 2))
C1=$(cpu)
S1=$(date +%s.%N)
Z1=$(sohranenie)
M2=$(rss)

echo "$Z0 $Z1" | awk '{
    sim = $5 - $2; if (sim < 0) sim += 365 * 86400
    printf "saves read: %.0f simulated s in %.3f real s, train records %d at the start, %d at the end\n", sim, $4 - $1, $3, $6
    printf "simulated seconds per real second at x500: %.1f (target 500 within 1 %%)\n", sim / ($4 - $1)
}'
echo "cpu at x500: $(echo "($C1 - $C0) / $TIK / ($S1 - $S0)" | bc -l | xargs printf %.3f) of one core over $SEKUND s"
echo "resident memory at x500: $M0 MB at the start, $M1 MB after $((SEKUND / 2)) s, $M2 MB after $SEKUND s"
