#!/bin/sh
# A benchmark of an earlier commit beside the same benchmark of this tree,
# in one run: the earlier commit is checked out and built in a directory of
# its own, then the two programs run in turn (earlier, this tree; three
# times each by default) and their outputs are printed side by side.
#
#   bench/side_by_side.sh COMMIT bench_NAME [arguments...]
#
# JOBS sets the parallel jobs of the build (default 4); SBORKA names the
# build tree of this tree (default build/), which must hold bench_NAME.
set -eu
[ $# -ge 2 ] || { echo "usage: bench/side_by_side.sh COMMIT bench_NAME [arguments...]" >&2; exit 2; }
cd "$(dirname "$0")/.."
ROOT=$(pwd)
KOMMIT=$1
IMYA=$2
shift 2
SBORKA=${SBORKA:-$ROOT/build}
RAZ=${RAZ:-3}
[ -x "$SBORKA/$IMYA" ] || { echo "no $SBORKA/$IMYA: build first" >&2; exit 1; }

PAPKA=$(mktemp -d /tmp/zovav_side_XXXXXX)
ubrat() {
    git -C "$ROOT" worktree remove --force "$PAPKA/src" >/dev/null 2>&1 || true
    rm -rf "$PAPKA"
}
trap ubrat EXIT INT TERM

git -C "$ROOT" worktree add --detach "$PAPKA/src" "$KOMMIT" >/dev/null 2>&1
cmake -S "$PAPKA/src" -B "$PAPKA/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$PAPKA/build" -j"${JOBS:-4}" --target "$IMYA" >/dev/null

STARIJ=$(git -C "$ROOT" rev-parse --short "$KOMMIT")
NOVIJ="$(git -C "$ROOT" rev-parse --short HEAD)$(git -C "$ROOT" diff --quiet HEAD -- . || echo +)"
i=0
while [ $i -lt "$RAZ" ]; do
    i=$((i + 1))
    "$PAPKA/build/$IMYA" "$@" >"$PAPKA/do.$i"
    "$SBORKA/$IMYA" "$@" >"$PAPKA/posle.$i"
    echo "--- run $i: $IMYA $*"
    { echo "before ($STARIJ)"; cat "$PAPKA/do.$i"; } >"$PAPKA/l"
    { echo "after ($NOVIJ)"; cat "$PAPKA/posle.$i"; } >"$PAPKA/r"
    paste -d '|' "$PAPKA/l" "$PAPKA/r" | awk -F '|' '{ printf "%-62s | %s\n", $1, $2 }'
done
