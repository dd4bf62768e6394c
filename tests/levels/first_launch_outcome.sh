#!/usr/bin/env bash
# A level played headless on a first launch (a fresh save, which the game
# would otherwise start in w1.0) ends as the same moves end it on a later
# launch: what the first level left behind must not reach the level asked for.
set -euo pipefail
game="$1"
dir="$(mktemp -d "${TMPDIR:-/tmp}/voxelle-first-launch-XXXXXX")"
trap 'rm -rf "$dir"' EXIT
"$game" --headless --data-dir "$dir/later" --frames 2 >/dev/null 2>&1  # leaves a save behind
status=0
# level, moves (wins): w1.10's passes where w1.0's coins lie; w3.9 is the largest level.
while read -r level moves; do
  first="$("$game" --headless --level "$level" --moves "$moves" 2>/dev/null)"
  rm -rf "$dir/run" && cp -r "$dir/later" "$dir/run"
  later="$("$game" --headless --data-dir "$dir/run" --level "$level" --moves "$moves" 2>/dev/null)"
  echo "$level first: $first"
  if [ "$first" != "$later" ]; then
    echo "$level later: $later (differs)"
    status=1
  fi
done <<'CASES'
w1.10 DDDRRDULLLDDDDDDRRD
w1.3 DDLDDDUDDDDRD
w2.4 DRRDDUULLDLDLLUUUURRRUUUUU
w3.9 DLDRDDLLLDLDDRRRDDLLLLLDUDDRRRRRDDDDDLDLDDRD
CASES
exit $status
