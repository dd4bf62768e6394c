#!/usr/bin/env bash
# The desktop's keyboard in the real game under a private X server: arrow
# keys and W/A/S/D roll the cube toward that side of the screen and win
# w1.0; Esc leaves the victory panel for the menu and does nothing on the
# menu; F11 fills the screen and back; Q turns the view; minimising the
# window is the pause on which the save is written, so a game killed after
# it still resumes the level in progress; --level opens the level alone.
#
#   play_with_keys.sh VOXELLE VOXELLE_TOOL LEVELS_DIR
set -euo pipefail
VOXELLE=$1
VOXELLE_TOOL=$2
LEVELS=$3
. "$(dirname "$0")/lib.sh"

e2e_start_display
DATA="$WORK/data"
mkdir -p "$DATA"

# The key that rolls toward a window-point vector (y grows downward), taking
# arrows and letters in turn so both are used.
key_for() {
  local dx=$1 dy=$2 n=$3
  local ax=${dx#-} ay=${dy#-}
  if [ $((n % 2)) -eq 0 ]; then
    if [ "$ax" -gt "$ay" ]; then [ "$dx" -gt 0 ] && echo Right || echo Left; else [ "$dy" -lt 0 ] && echo Up || echo Down; fi
  else
    if [ "$ax" -gt "$ay" ]; then [ "$dx" -gt 0 ] && echo d || echo a; else [ "$dy" -lt 0 ] && echo w || echo s; fi
  fi
}

e2e_start_game "$DATA" keys
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || xdotool windowfocus "$WIN"
e2e_wait 'state=Playing' 'level=w1\.0 ' 'ready=1'

moves=$(e2e_solution "$LEVELS/w1/0.json" DDDLLDDD)
for ((i = 0; i < ${#moves}; i++)); do
  letter=${moves:i:1}
  e2e_wait 'state=Playing' 'ready=1'
  steps=$(e2e_field steps "$NOW")
  from=$(e2e_field player "$NOW")
  to=$(e2e_field "$letter" "$NOW")
  key=$(key_for $((${to%,*} - ${from%,*})) $((${to#*,} - ${from#*,})) "$i")
  xdotool key --window "$WIN" "$key"
  e2e_wait "steps=$((steps + 1)) "
done
e2e_wait 'state=Win' 'level=w1\.0 ' 'NextLevel@'

# Esc on the victory panel: back to the menu. Esc on the menu: nothing.
xdotool key --window "$WIN" Escape
e2e_wait 'state=None' 'panels=[^ ]*Main' 'Play@'
# F11: full screen (the window takes the whole display), and back. Keys are
# taken in order, so once F11 has filled the screen the Esc before it has
# been taken too: the menu must still be there, steady.
size=$(e2e_field window "$NOW")
menu=$(e2e_field panels "$NOW")
xdotool key --window "$WIN" Escape
xdotool key --window "$WIN" F11
e2e_wait 'window=1280x1024 '
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "Esc on the menu ended the game"
grep -q 'state=None ' <<<"$NOW" && [ "$(e2e_field panels "$NOW")" = "$menu" ] ||
  e2e_fail "Esc on the menu changed the screen: panels $menu became $(e2e_field panels "$NOW")"
xdotool key --window "$WIN" F11
e2e_wait "window=$size " 'state=None' 'panels=[^ ]*Main' 'Play@'

# Play: w1.1, the level the exit unlocked. Q turns the view: the roll that
# went up the screen goes another way once the view has turned.
e2e_resume_from_menu w1.1
up_before=$(e2e_field U "$NOW")
e2e_mark
xdotool key --window "$WIN" q
e2e_rested "the Q key"
[ "$(e2e_field U "$NOW")" != "$up_before" ] || e2e_fail "Q did not turn the view: U still ends at $up_before"
echo "Q turned the view: U drag end $up_before -> $(e2e_field U "$NOW")"

# Esc on the share panel closes it and the level goes on (leaving the level
# left the panel over the menu).
e2e_click_button Capture
e2e_wait 'state=Playing' 'panels=[^ ]*SharePanel' 'buttons=[^ ]*SharePanel/Card/Close@'
xdotool key --window "$WIN" Escape
e2e_wait 'state=Playing' 'level=w1\.1 ' 'ready=1' 'buttons=[^ ]*InGame/Home@'
if grep -Eq 'panels=([^ ]*,)?SharePanel[, ]' <<<"$NOW"; then e2e_fail "Esc left the share panel open: $NOW"; fi

# Minimising is the platform's pause: the save now holds w1.1 as the level in
# progress, while the game still runs. Killed outright after that, nothing is lost.
[ "$(e2e_level_playing "$DATA/DataGame")" = "w1.0" ] || e2e_fail "the save was written before the pause"
xdotool windowminimize "$WIN"
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(e2e_level_playing "$DATA/DataGame")" = "w1.1" ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "minimising the window did not write the save"
  sleep 0.2
done
kill -9 "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

e2e_start_game "$DATA" after-kill
e2e_wait 'state=None' 'panels=[^ ]*Main' 'Play@'
e2e_resume_from_menu w1.1
e2e_close_window

# A level asked for on the command line, on a launch that would open the
# menu: the level's screen, not the menu over it.
e2e_start_game "$DATA" level-option --level w1.0
e2e_wait 'state=Playing' 'level=w1\.0 ' 'ready=1' 'buttons=[^ ]*InGame/Home@'
if grep -Eq 'panels=([^ ]*,)?Main[, ]' <<<"$NOW"; then e2e_fail "the menu stays over a level started with --level"; fi
e2e_close_window
echo "e2e: w1.0 won with keys, Esc, F11, Q, and the pause save all behave"
