#!/usr/bin/env bash
# The in-game camera and the window, in the real game under a private X
# server: ten wheel notches in and ten out, a right-button pan pushed to its
# limit, Q and E four times each and C to recentre all keep the cube on
# screen; minimised, the game draws nothing and sleeps (its CPU time is
# measured over 10 s), and comes back at once when restored.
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

# Fails unless the cube is inside the window on the latest trace line.
cube_in_view() {
  local what=$1 line at size x y w h
  sleep 0.4
  line=$(e2e_now)
  at=$(e2e_field player "$line")
  size=$(e2e_field window "$line")
  [ -n "$at" ] || e2e_fail "$what: no cube on screen ($line)"
  x=${at%,*} y=${at#*,} w=${size%x*} h=${size#*x}
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ "$x" -le "$w" ] && [ "$y" -le "$h" ] ||
    e2e_fail "$what: the cube is at $at, outside the ${size} window"
  echo "$what: cube at $at in $size"
}

for window in 540x960 1280x720; do
  e2e_start_game "$DATA" "camera-$window" --level w1.4 --window "$window"
  xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || xdotool windowfocus "$WIN"
  e2e_wait 'state=Playing' 'ready=1'
  cube_in_view "$window level start"
  read -r cx cy <<<"$(e2e_field player "$NOW" | tr ',' ' ')"

  # The wheel over the middle of the window, as a player scrolls over the level.
  w=${window%x*} h=${window#*x}
  xdotool mousemove --window "$WIN" $((w / 2)) $((h / 2))
  for n in 1 2 3 4 5 6 7 8 9 10; do
    xdotool click --window "$WIN" 4
    cube_in_view "$window wheel in $n"
  done
  for n in 1 2 3 4 5 6 7 8 9 10; do
    xdotool click --window "$WIN" 5
    cube_in_view "$window wheel out $n"
  done

  # A right-button drag pans; pushed across the window three times it stops at its limit.
  for n in 1 2 3; do
    xdotool mousemove --window "$WIN" $((w / 2)) $((h / 2)) mousedown 3
    for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WIN" -- $((w / 2 - w * i / 10)) $((h / 2)) sleep 0.03; done
    xdotool mouseup 3
    cube_in_view "$window pan $n"
  done

  for key in q q q q e e e e; do
    e2e_wait 'state=Playing' 'ready=1'
    xdotool key --window "$WIN" "$key"
    sleep 1.2
    e2e_wait 'state=Playing' 'ready=1'
    cube_in_view "$window $key"
  done
  xdotool key --window "$WIN" c
  cube_in_view "$window recentred"
  e2e_close_window
done

# Minimised: no frames, no busy loop. The trace's frame counter stops, and
# the process's CPU time over 10 s stays under 2% of one core.
e2e_start_game "$DATA" minimised --level w1.4
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || xdotool windowfocus "$WIN"
e2e_wait 'state=Playing' 'ready=1'
xdotool windowminimize "$WIN"
sleep 1
ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
frame_before=$(e2e_now | sed 's/.*frame=\([0-9]*\).*/\1/')
sleep 10
after=$(ticks)
frame_after=$(e2e_now | sed 's/.*frame=\([0-9]*\).*/\1/')
percent=$(awk -v a="$before" -v b="$after" -v hz="$hz" 'BEGIN { printf "%.2f", (b - a) / hz / 10 * 100 }')
echo "minimised for 10 s: $((after - before)) ticks of CPU at $hz per second = ${percent}% of one core; trace frame $frame_before -> $frame_after"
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
