#!/usr/bin/env bash
# The level check every designer runs: `voxelle-tool check data/` on one
# core (taskset -c 0), timed whole. Target: < 30 s for all 31 levels. Skips
# with a note while the tool has no check command.
source "$(dirname "$0")/common.sh"
TOOL="$BUILD/voxelle-tool"
if [ ! -x "$TOOL" ] || ! "$TOOL" help 2>/dev/null | grep -q "^ *check "; then
  echo "solver: voxelle-tool has no check command yet; skipped"
  exit 0
fi
levels=$(find "$VOXELLE_BENCH_DATA/worlds" -name '*.json' ! -name world.json | wc -l)
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)
echo "solver: $levels level files in $VOXELLE_BENCH_DATA/worlds"
timed --runs 1 --quiet --label "voxelle-tool check, one core" -- "${pin[@]}" "$TOOL" check "$VOXELLE_BENCH_DATA"
# Its verdict, for the record (the timing above hides the output).
"${pin[@]}" "$TOOL" check "$VOXELLE_BENCH_DATA" 2>&1 | tail -3
