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
timed --runs "$RUNS" --quiet --first-frame "$SHIM" --label "game: first launch, main menu" -- \
  "$GAME" --data-dir "$(fresh_dir)" --frames 5
if [ -n "$level" ]; then
  timed --runs "$RUNS" --quiet --first-frame "$SHIM" --label "game: straight into $level" -- \
    "$GAME" --data-dir "$(fresh_dir)" --level "$level" --frames 5
fi
timed --runs "$RUNS" --quiet --label "floor: voxelle --version" -- "$GAME" --version
[ -n "$level" ] && timed --runs "$RUNS" --quiet --label "headless: $level ready, one roll" -- \
  "$GAME" --headless --level "$level" --moves L
timed --runs "$RUNS" --quiet --label "headless: stress ready, one roll" -- \
  "$GAME" --headless --file "$(stress_file)" --moves L
