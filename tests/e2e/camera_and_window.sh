#!/usr/bin/env bash
# The in-game camera and the window, in the real game under a private X
# server: ten wheel notches in and ten out, a right-button pan pushed to its
# limit, C to recentre, and Q and E four times each all keep the cube on
# screen; minimised, the game draws nothing and sleeps (its CPU time is
# measured over at least 10 s), and comes back at once when restored.
#
#   camera_and_window.sh VOXELLE [SHOTS_DIR]
# With SHOTS_DIR, screenshots of level starts in four window shapes go there.
set -euo pipefail
VOXELLE=$1
SHOTS=${2:-}
. "$(dirname "$0")/lib.sh"

e2e_start_display
DATA="$WORK/data"
mkdir -p "$DATA"

# Minimised: no frames, no busy loop. A game is started and minimised first
# and rests while the camera is tried in other windows; its CPU time over
# that while (at least 10 s) must stay under 2% of one core.
e2e_start_game "$DATA" minimised --level w1.4
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || xdotool windowfocus "$WIN"
e2e_wait 'state=Playing' 'ready=1'
xdotool windowminimize "$WIN"
RESTING_PID=$GAME_PID RESTING_WIN=$WIN RESTING_TRACE=$TRACE RESTING_LOG=$GAME_LOG
E2E_ALSO_STOP+=("$RESTING_PID")
sleep 1
ticks() { awk '{ print $14 + $15 }' "/proc/$RESTING_PID/stat"; }
hz=$(getconf CLK_TCK)
ticks_before=$(ticks)
rest_began=$(date +%s.%N)
frame_before=$(grep '^e2e ' "$RESTING_TRACE" | tail -n 1 | sed 's/.*frame=\([0-9]*\).*/\1/')

# Fails unless the cube is inside the window on a trace line.
cube_in_window() {
  local line=$1 what=$2 at size x y w h
  at=$(e2e_field player "$line")
  size=$(e2e_field window "$line")
  [ -n "$at" ] || e2e_fail "$what: no cube on screen ($line)"
  x=${at%,*} y=${at#*,} w=${size%x*} h=${size#*x}
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ "$x" -le "$w" ] && [ "$y" -le "$h" ] ||
    e2e_fail "$what: the cube went to $at, outside the ${size} window"
}

# Fails unless, once the game has come to rest after WHAT, the cube stood
# inside the window on every trace line since the mark (every frame in which
# something on screen changed).
cube_stayed_in_view() {
  local what=$1 line
  e2e_rested "$what"
  while read -r line; do cube_in_window "$line" "$what"; done <<<"$(e2e_since_mark)"
  echo "$what: cube at $(e2e_field player "$NOW") in $(e2e_field window "$NOW")"
}

for window in 540x960 1280x720; do
  e2e_start_game "$DATA" "camera-$window" --level w1.4 --window "$window"
  xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || xdotool windowfocus "$WIN"
  e2e_wait 'state=Playing' 'ready=1'
  cube_in_window "$NOW" "$window level start"

  # The wheel over the middle of the window, as a player scrolls over the
  # level: ten notches in, then ten out, the cube in view on every frame.
  w=${window%x*} h=${window#*x}
  xdotool mousemove --window "$WIN" $((w / 2)) $((h / 2))
  for button in 4 5; do
    e2e_mark
    xdotool click --repeat 10 --delay 80 --window "$WIN" "$button"
    cube_stayed_in_view "$window ten wheel notches $([ "$button" = 4 ] && echo in || echo out)"
  done

  # A right-button drag pans; pushed across the window three times it stops at its limit.
  for n in 1 2 3; do
    e2e_mark
    args=(mousemove --window "$WIN" $((w / 2)) $((h / 2)) mousedown 3)
    for i in 1 2 3 4 5 6 7 8 9 10; do args+=(mousemove --window "$WIN" -- $((w / 2 - w * i / 10)) $((h / 2)) sleep 0.03); done
    xdotool "${args[@]}" mouseup 3
    cube_stayed_in_view "$window pan $n"
  done
  # C brings the panned view back to the level.
  e2e_mark
  xdotool key --window "$WIN" c
  cube_stayed_in_view "$window recentred"

  for key in q q q q e e e e; do
    e2e_mark
    xdotool key --window "$WIN" "$key"
    cube_stayed_in_view "$window $key"
  done
  e2e_close_window
done

GAME_PID=$RESTING_PID WIN=$RESTING_WIN TRACE=$RESTING_TRACE GAME_LOG=$RESTING_LOG
rested=$(awk -v a="$rest_began" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
if awk -v r="$rested" 'BEGIN { exit !(r < 10) }'; then
  sleep "$(awk -v r="$rested" 'BEGIN { print 10 - r }')"
fi
ticks_after=$(ticks)
rested=$(awk -v a="$rest_began" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
frame_after=$(e2e_now | sed 's/.*frame=\([0-9]*\).*/\1/')
percent=$(awk -v a="$ticks_before" -v b="$ticks_after" -v hz="$hz" -v s="$rested" 'BEGIN { printf "%.2f", (b - a) / hz / s * 100 }')
echo "minimised for $rested s: $((ticks_after - ticks_before)) ticks of CPU at $hz per second = ${percent}% of one core; trace frame $frame_before -> $frame_after"
awk -v p="$percent" 'BEGIN { exit !(p < 2) }' || e2e_fail "minimised, the game used ${percent}% of a core"
xdotool windowmap "$WIN" >/dev/null 2>&1 || true
xdotool windowactivate "$WIN" >/dev/null 2>&1 || true
# Back at once: a key rolls the cube (the trace only speaks when something changes).
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
e2e_wait 'state=Playing' 'ready=1'
xdotool key --window "$WIN" Down
e2e_wait 'steps=1 '
echo "restored: frames run again"
e2e_close_window

if [ -n "$SHOTS" ]; then
  mkdir -p "$SHOTS"
  for window in 540x960 390x844 1024x768 1280x720; do
    for level in w1.2 w1.4 w3.5; do
      e2e_start_game "$DATA" "shot-$window-$level" --level "$level" --window "$window"
      e2e_wait 'state=Playing' 'ready=1'
      sleep 0.5
      e2e_shot "$SHOTS/framing-$level-$window.png"
      e2e_close_window
    done
  done
fi
echo "e2e: the camera keeps the cube in view; minimised, the game rests"
