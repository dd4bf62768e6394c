#!/usr/bin/env bash
# The first minutes of a new player, in the real game under a private X
# server: the first launch opens w1.0; the cube is dragged with the mouse
# along the solution to the exit; the victory panel shows (in a screenshot
# and in the game's own account); the next-level button leads to w1.1; the
# window is closed; the next launch stops at the main menu with w1.1
# unlocked in the save, and Play (through the world map) resumes w1.1.
# A first launch with --level shows that level from its first frame: no
# fade toward w1.0 darkens it, and no other level is ever in play.
#
#   play_first_levels.sh VOXELLE VOXELLE_TOOL LEVELS_DIR
set -euo pipefail
VOXELLE=$1
VOXELLE_TOOL=$2
LEVELS=$3
. "$(dirname "$0")/lib.sh"

e2e_start_display
DATA="$WORK/data"
mkdir -p "$DATA"

# First launch: straight into the first level, no menu.
e2e_start_game "$DATA" first
e2e_wait 'state=Playing' 'level=w1\.0 ' 'ready=1'
e2e_shot "$WORK/first-launch.png"

moves=$(e2e_solution "$LEVELS/w1/0.json" DDDLLDDD)
echo "solution of w1.0: $moves"
for ((i = 0; i < ${#moves}; i++)); do
  e2e_roll "${moves:i:1}"
done

# The victory panel: the game says so, and the picture shows its button.
e2e_wait 'state=Win' 'level=w1\.0 ' 'panels=[^ ]*WinTable' 'NextLevel@'
read -r bx by <<<"$(e2e_button NextLevel "$NOW")"
read -r bw bh <<<"$(e2e_button_size NextLevel "$NOW")"
e2e_shot "$WORK/victory.png"
# A light button where the game says, on the panel's dark card: the left end
# of the button (clear of its label), and the card just below it.
e2e_expect_brightness "$WORK/victory.png" "$((bw / 5))x$((bh / 2))+$((bx - bw * 45 / 100))+$((by - bh / 4))" '> 0.6' \
  "the next-level button in the victory screenshot"
e2e_expect_brightness "$WORK/victory.png" "$((bw / 2))x$((bh / 3))+$((bx - bw / 4))+$((by + bh * 7 / 10))" '< 0.35' \
  "the card below the next-level button"
# The game's own account: the analytics log records the victory of the first level.
grep -q '"RESULT":"VICTORY"' "$DATA/analytics.jsonl" 2>/dev/null || e2e_fail "the analytics log has no victory"
[ -s "$DATA/ScreenShot.png" ] || e2e_fail "the win took no screenshot of its own"

e2e_click_button NextLevel
e2e_wait 'state=Playing' 'level=w1\.1 ' 'ready=1'
e2e_shot "$WORK/next-level.png"

# Closing the window pauses (the save is written) and quits.
e2e_close_window
unlocked=$(e2e_unlocked "$DATA/DataGame")
echo "unlocked after closing: $(tr '\n' ' ' <<<"$unlocked")"
grep -qx 'w1.1' <<<"$unlocked" || e2e_fail "w1.1 is not unlocked in the save"
[ "$(e2e_level_playing "$DATA/DataGame")" = "w1.1" ] || e2e_fail "the save does not hold w1.1 as the level in progress"

# The second launch stops at the main menu; from there the level in progress resumes.
e2e_start_game "$DATA" second
e2e_wait 'state=None' 'panels=[^ ]*Main' 'Play@'
e2e_shot "$WORK/second-launch.png"
e2e_resume_from_menu w1.1
e2e_close_window

# A first launch (a new folder) with a level named: that level throughout,
# never the fade. The game ends by itself after its frames.
mkdir -p "$WORK/data-level"
e2e_start_game "$WORK/data-level" first-with-level --level w1.3 --frames 240
e2e_poll "the end of the game's 240 frames" bash -c "! kill -0 $GAME_PID"
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
[ "$status" -eq 0 ] || e2e_fail "a first launch with --level ended with status $status"
grep -q '^e2e .* state=Playing level=w1\.3 .*ready=1' "$TRACE" || e2e_fail "a first launch with --level never showed w1.3 ready"
if grep -Eq 'panels=([^ ]*,)?Fade[, ]' "$TRACE"; then e2e_fail "a first launch with --level faded"; fi
if grep '^e2e ' "$TRACE" | grep -v ' level=w1\.3 ' | grep -q .; then
  e2e_fail "a first launch with --level had another level in play: $(grep '^e2e ' "$TRACE" | grep -v ' level=w1\.3 ' | head -n1)"
fi

echo "e2e: first launch, w1.0 won by mouse, w1.1 reached, menu on relaunch, w1.1 resumed; a first launch with --level shows it unfaded"
