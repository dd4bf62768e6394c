#!/usr/bin/env bash
# No dead button: in the real game under a private X server, every button a
# player can click on every screen (menu, map, in game, lose, win, shop,
# options, about, the pack offers, the share panel) is clicked once, on its
# screen reached from a fresh launch the way a player does, and each must
# change something a test can see: the screen (state, level, panels,
# buttons), a file in the data folder (prefs, save, analytics, the
# screenshot), a line of the game's log, or a page or file handed to the
# desktop (recorded by a stand-in xdg-open). A button that changes nothing
# fails the test. A button that leaves its screen as it was (a switch, a
# link) is followed by the next one in the same session, once everything
# has stood still again; one that leaves the screen ends the session.
#
#   no_dead_button.sh VOXELLE VOXELLE_TOOL LEVELS_DIR
set -euo pipefail
VOXELLE=$1
VOXELLE_TOOL=$2
LEVELS=$3
. "$(dirname "$0")/lib.sh"

e2e_start_display
DATA="$WORK/data"
mkdir -p "$DATA" "$WORK/bin" "$WORK/home"
# Pages and shared pictures go to the desktop through xdg-open: recorded here instead.
cat >"$WORK/bin/xdg-open" <<OPEN
#!/bin/sh
echo "\$*" >>"$WORK/opened.txt"
OPEN
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH" HOME="$WORK/home"
# The stand-in platform passes for an iPhone, so the restore button is there too.
export VOXELLE_PLATFORM=iphone
SOLUTION=$(e2e_solution "$LEVELS/w1/0.json" DDDLLDDD)

# A first launch goes straight into w1.0; play it once so later launches open the menu.
e2e_start_game "$DATA" setup
e2e_wait 'state=Playing' 'level=w1\.0 ' 'ready=1'
wmctrl -i -c "$WIN"
while kill -0 "$GAME_PID" 2>/dev/null; do sleep 0.1; done
GAME_PID=""
cp -r "$DATA" "$WORK/start"

# What a test can see of the game now, less the frame counter and the cube's place.
fingerprint() {
  e2e_now | tr ' ' '\n' | grep -E '^(state|level|panels|coins|shop|buttons)=' || true
  (cd "$DATA" && find . -type f -exec md5sum {} + | sort)
  wc -l <"$GAME_LOG"
  if [ -f "$WORK/opened.txt" ]; then wc -l <"$WORK/opened.txt"; else echo 0; fi
}

# Waits until what a test can see has stayed the same over five looks a
# quarter of a second apart; sets STILL to it.
stand_still() {
  local same=0 now deadline=$((SECONDS + E2E_TIMEOUT))
  STILL=$(fingerprint)
  while [ "$same" -lt 5 ]; do
    sleep 0.25
    now=$(fingerprint)
    if [ "$now" = "$STILL" ]; then same=$((same + 1)); else STILL=$now same=0; fi
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the $1 screen never stood still"
  done
}

# The screen a player is on: the state and the panels shown.
screen_now() { e2e_now | tr ' ' '\n' | grep -E '^(state|panels)=' | tr '\n' ' '; }

# The buttons on the screen whose path starts with the pattern, one a line.
listed() { e2e_field buttons "$(e2e_now)" | tr ';' '\n' | sed 's/@.*//' | grep -E "^($1)" || true; }

# The first of the listed buttons not pressed yet on that screen.
first_unpressed() {
  local screen=$1 c
  for c in $2; do
    if [[ "$PRESSED" != *" $screen:$c "* ]]; then echo "$c"; return; fi
  done
}

# A fresh launch from a copy of START_DIR (the save after the first launch, unless set).
launch() {
  rm -rf "$DATA"
  cp -r "${START_DIR:-$WORK/start}" "$DATA"
  e2e_start_game "$DATA" "$1"
  e2e_wait 'state=None' 'panels=[^ ]*Main' 'Play@'
}
stop_game() {
  kill -9 "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
}
# Clicks the button at exactly this path, once it is listed and no fade runs.
click_path() {
  local xy
  e2e_wait_unfaded
  xy=$(e2e_field buttons "$(e2e_now)" | tr ';' '\n' | grep -F "$1@" | grep -E "^$1@" | head -n1 |
       sed 's/.*@\([0-9-]*\),\([0-9-]*\),.*/\1 \2/' || true)
  [ -n "$xy" ] || e2e_fail "the button $1 went away before it was clicked"
  # shellcheck disable=SC2086
  e2e_click_at $xy
}
click_level() {
  local xy
  e2e_wait "levels=[^ ]*$1@"
  e2e_wait_unfaded
  e2e_wait "levels=[^ ]*$1@"
  xy=$(e2e_field levels "$NOW" | tr ';' '\n' | grep -E "^$1@" | head -n1 | sed 's/.*@\([0-9-]*\),\([0-9-]*\)$/\1 \2/')
  # shellcheck disable=SC2086
  e2e_click_at $xy
}
into_level() {
  e2e_click_button Play
  click_level 'w1\.0'
  e2e_wait 'state=Playing' 'level=w1\.0 ' 'ready=1'
}
lose_level() {
  local letter
  for letter in U R L; do
    e2e_roll "$letter"
    if grep -q 'state=Lose' <<<"$(e2e_now)"; then break; fi
  done
  e2e_wait 'state=Lose' 'panels=[^ ]*GameOverTable' 'Replay@'
}

route_menu() { :; }
route_map() { e2e_click_button Play; e2e_wait 'panels=[^ ]*LevelSelect'; }
route_ingame() { into_level; }
route_lose() { into_level; lose_level; }
route_win() {
  into_level
  local i
  for ((i = 0; i < ${#SOLUTION}; i++)); do e2e_roll "${SOLUTION:i:1}"; done
  e2e_wait 'state=Win' 'panels=[^ ]*WinTable'
}
# The carousel opens on the first character: one step in, so a step back has somewhere to go.
route_shop() {
  e2e_click_button Shop
  e2e_wait 'panels=[^ ]*Shop' 'Shop/NextCharacter@'
  click_path Shop/NextCharacter
}
route_options() { e2e_click_button Options; e2e_wait 'panels=[^ ]*OptionTable'; }
route_about() { e2e_click_button About; e2e_wait 'panels=[^ ]*AboutTable'; }
route_share() { into_level; e2e_click_button Capture; e2e_wait 'panels=[^ ]*SharePanel' 'SharePanel/Card/Close@'; }
# The revive offer: once the three stored revives are spent, a loss offers
# packs. A player who has spent them is made once (and quits the game as a
# player does, so the save keeps it); each visit then takes one loss.
spend_revives() {
  launch spend
  into_level
  local n
  for n in 1 2 3; do
    lose_level
    e2e_click_button 'Card/Revive'
    e2e_wait 'state=Playing' 'ready=1'
  done
  e2e_close_window
  cp -r "$DATA" "$WORK/spent"
}
route_offers() {
  into_level
  lose_level
  e2e_click_button 'Card/Revive'
  e2e_wait 'panels=[^ ]*PurchaseTable' 'PurchaseTable/Card/Back@'
}

PRESSED=" "
pressed_total=0
# Presses every button a screen lists when it is reached from a fresh launch.
# A session goes on while the screen stays as it was (the same panels and
# buttons, everything standing still); otherwise the next button gets a
# session of its own.
walk() {
  local screen=$1 prefix=$2 known="" arrival name before after deadline here
  while :; do
    launch "$screen"
    "route_$screen"
    stand_still "$screen"
    here=$(screen_now)
    arrival=$(listed "$prefix")
    [ -n "$arrival" ] || e2e_fail "the $screen screen lists no button"
    known=$(printf '%s\n%s\n' "$known" "$arrival" | awk 'NF && !seen[$0]++')
    name=$(first_unpressed "$screen" "$arrival")
    # A button seen on an earlier arrival that this one does not list is not waited for.
    if [ -z "$name" ]; then stop_game; return 0; fi
    while [ -n "$name" ]; do
      before=$STILL
      click_path "$name"
      deadline=$((SECONDS + 6))
      while :; do
        sleep 0.2
        after=$(fingerprint)
        [ "$after" = "$before" ] || break
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the $screen button $name did nothing a player or a test can see"
      done
      echo "$screen: $name works"
      PRESSED="$PRESSED$screen:$name "
      pressed_total=$((pressed_total + 1))
      name=$(first_unpressed "$screen" "$arrival")
      [ -n "$name" ] || break
      [ "$(screen_now)" = "$here" ] || break
      stand_still "$screen"
      [ "$(screen_now)" = "$here" ] && [ "$(listed "$prefix")" = "$arrival" ] || break
    done
    stop_game
    [ -n "$name" ] || [ -n "$(first_unpressed "$screen" "$known")" ] || return 0
  done
}

walk menu 'Main/|ButtonsBottom/'
walk map 'LevelSelect/'
walk ingame 'InGame/'
walk lose 'GameOverTable'
# The victory panel's own tap skips its review; w1.0's review is over before
# the panel's buttons stand still, so only the buttons on it are walked here
# (the skip is tested in FigureLevelWin).
walk win 'WinTable/'
walk shop 'Shop/'
walk options 'OptionTable/'
walk about 'AboutTable/'
walk share 'SharePanel/'
spend_revives
START_DIR=$WORK/spent walk offers 'PurchaseTable/'
echo "$pressed_total buttons pressed, none dead"
