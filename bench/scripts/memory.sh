#!/usr/bin/env bash
# Peak resident memory (wait4's ru_maxrss) of the game playing the largest
# level and the stress level, windowed for 300 frames and headless for a
# run of rolls. Targets: < 150 MB windowed, < 30 MB headless, and windowed
# within 1.3x of the blocks floor: the largest level's blocks as plain cubes
# in the game's kind of window with soft shadows (voxelle_floor_blocks).
# The bare window and `voxelle --version` are the floors below that.
source "$(dirname "$0")/common.sh"
need_display
level="$(largest_level)"
stress="$(stress_file)"
R=$(( RUNS < 3 ? RUNS : 3 ))
timed --runs "$R" --quiet --label "floor: bare window" -- "$BUILD/bench/scripts/voxelle_bare_window"
if [ -n "$level" ]; then
  world="${level%%.*}"
  timed --runs "$R" --quiet --label "floor: $level blocks, 300 frames" -- \
    "$BUILD/bench/scripts/voxelle_floor_blocks" "$VOXELLE_BENCH_DATA/worlds/$world/${level#*.}.json" 300
  timed --runs "$R" --quiet --label "windowed: $level, 300 frames" -- \
    "$GAME" --data-dir "$(fresh_dir)" --level "$level" --frames 300 --window 1280x720 --shadows soft
  # The same with a sound device open (SDL's silent one): the mixer and its clips too.
  timed --runs "$R" --quiet --label "windowed: $level, 300 frames, sound device" -- \
    env SDL_AUDIODRIVER=dummy "$GAME" --data-dir "$(fresh_dir)" --level "$level" --frames 300 --window 1280x720 --shadows soft
fi
timed --runs "$R" --quiet --label "windowed: stress, 300 frames" -- \
  "$GAME" --data-dir "$(fresh_dir)" --file "$stress" --frames 300 --window 1280x720
timed --runs "$R" --quiet --label "floor: voxelle --version" -- "$GAME" --version
[ -n "$level" ] && timed --runs "$R" --quiet --label "headless: $level, 16 rolls" -- \
  "$GAME" --headless --level "$level" --moves LRLRLRLRUDUDUDUD
timed --runs "$R" --quiet --label "headless: stress, 16 rolls" -- \
  "$GAME" --headless --file "$stress" --moves LRLRLRLRUDUDUDUD
