#!/usr/bin/env bash
# Start-up, whole process, each against its floor in the same script:
#  - windowed: process start to the first frame on screen (first_frame_shim
#    ends the process right after it), against voxelle_bare_window, which
#    opens the same window and GL context and presents one frame. Target: < 300 ms.
#  - headless: process start to a level ready to take input, played for one
#    roll and torn down (an upper bound), against `voxelle --version`, the
#    same program doing nothing. Target: < 50 ms.
source "$(dirname "$0")/common.sh"
need_display
level="$(largest_level)"
echo "display $DISPLAY, GL: $(gl_renderer)"
timed --runs "$RUNS" --quiet --first-frame "$SHIM" --label "floor: bare window" -- "$BUILD/bench/scripts/voxelle_bare_window"
# Every run a first launch: a fresh data folder each time (the game writes
# its save before the first frame, so the same folder again is a later launch).
timed --runs "$RUNS" --quiet --first-frame "$SHIM" --fresh "$SCRATCH" --label "game: first launch" -- \
  "$GAME" --data-dir @fresh@ --frames 5
later="$(fresh_dir)"
"$GAME" --headless --data-dir "$later" --frames 2 >/dev/null 2>&1  # leaves a save behind
timed --runs "$RUNS" --quiet --first-frame "$SHIM" --label "game: later launch, main menu" -- \
  "$GAME" --data-dir "$later" --frames 5
if [ -n "$level" ]; then
  timed --runs "$RUNS" --quiet --first-frame "$SHIM" --fresh "$SCRATCH" --label "game: straight into $level" -- \
    "$GAME" --data-dir @fresh@ --level "$level" --frames 5
fi
timed --runs "$RUNS" --quiet --label "floor: voxelle --version" -- "$GAME" --version
[ -n "$level" ] && timed --runs "$RUNS" --quiet --label "headless: $level ready, one roll" -- \
  "$GAME" --headless --level "$level" --moves L
timed --runs "$RUNS" --quiet --label "headless: stress ready, one roll" -- \
  "$GAME" --headless --file "$(stress_file)" --moves L
