#!/usr/bin/env bash
# No dead button: in the real game under a private X server, every button a
# player can click on every screen (menu, map, in game, lose, win, shop,
# options, about, the pack offers, the share panel) is clicked once, each
# from a fresh launch that walks to its screen the way a player does, and
# each must change something a test can see: the screen (state, level,
# panels, buttons), a file in the data folder (prefs, save, analytics, the
# screenshot), a line of the game's log, or a page or file handed to the
# desktop (recorded by a stand-in xdg-open). A button that changes nothing
# fails the test.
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
  local line
  line=$(e2e_now)
  for f in state level panels coins shop buttons; do echo "$f=$(e2e_field "$f" "$line")"; done
  (cd "$DATA" && find . -type f -exec md5sum {} + | sort)
  wc -l <"$GAME_LOG"
  if [ -f "$WORK/opened.txt" ]; then wc -l <"$WORK/opened.txt"; else echo 0; fi
}

launch() {
  rm -rf "$DATA"
  cp -r "$WORK/start" "$DATA"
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
    e2e_drag_roll "$letter"
    sleep 0.3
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
  for ((i = 0; i < ${#SOLUTION}; i++)); do e2e_drag_roll "${SOLUTION:i:1}"; done
  e2e_wait 'state=Win' 'panels=[^ ]*WinTable'
}
# The carousel opens on the first character: one step in, so a step back has somewhere to go.
route_shop() {
  e2e_click_button Shop
  e2e_wait 'panels=[^ ]*Shop' 'Shop/NextCharacter@'
  click_path Shop/NextCharacter
  sleep 1
}
route_options() { e2e_click_button Options; e2e_wait 'panels=[^ ]*OptionTable'; }
route_about() { e2e_click_button About; e2e_wait 'panels=[^ ]*AboutTable'; }
route_share() { into_level; e2e_click_button Capture; e2e_wait 'panels=[^ ]*SharePanel' 'SharePanel/Card/Close@'; }
# The revive offer: three stored revives spent, the fourth loss offers packs.
route_offers() {
  into_level
  local n
  for n in 1 2 3; do
    lose_level
    e2e_click_button 'Card/Revive'
    e2e_wait 'state=Playing' 'ready=1'
  done
  lose_level
  e2e_click_button 'Card/Revive'
  e2e_wait 'panels=[^ ]*PurchaseTable' 'PurchaseTable/Card/Back@'
}

PRESSED=" "
pressed_total=0
walk() {
  local screen=$1 prefix=$2 candidates name before after deadline
  while :; do
    launch "$screen"
    "route_$screen"
    # Buttons that fade in are listed once they stand still; the first one
    # not pressed yet is taken as soon as it is listed (a tap that skips an
    # animation works only while it runs).
    name=""
    deadline=$((SECONDS + 5))
    while [ -z "$name" ] && [ "$SECONDS" -lt "$deadline" ]; do
      sleep 0.2
      candidates=$(e2e_field buttons "$(e2e_now)" | tr ';' '\n' | sed 's/@.*//' | grep -E "^($prefix)" || true)
      for c in $candidates; do
        if [[ "$PRESSED" != *" $screen:$c "* ]]; then name=$c; break; fi
      done
    done
    if [ -z "$name" ]; then
      stop_game
      [ -n "$candidates" ] || e2e_fail "the $screen screen lists no button"
      return
    fi
    before=$(fingerprint)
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
    stop_game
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
walk offers 'PurchaseTable/'
echo "$pressed_total buttons pressed, none dead"
