#!/usr/bin/env bash
# Not a test: takes a screenshot of every screen a player meets, in the real
# game under a private X server, into OUT_DIR, for people to look at.
#
#   tests/e2e/screens.sh build/voxelle build/voxelle-tool data/worlds OUT_DIR
#
# Every screen twice: portrait (540x960, NAME.png) and landscape (1280x720,
# NAME-landscape.png), each from a new save.
set -euo pipefail
VOXELLE=$1
VOXELLE_TOOL=$2
LEVELS=$3
OUT=$4
. "$(dirname "$0")/lib.sh"
mkdir -p "$OUT"
e2e_start_display

shot() {
  sleep "${2:-1}"
  e2e_shot "$OUT/$1$SUFFIX.png"
  echo "$1$SUFFIX: $(e2e_now)" >>"$OUT/trace.txt"
  echo "shot $1$SUFFIX"
}
# The first button whose path matches a pattern, or nothing.
find_button() { e2e_field buttons "$(e2e_now)" | tr ';' '\n' | grep -E "$1" | head -n1 | sed 's/@.*//' || true; }
click() {
  local name=$1 xy
  xy=$(e2e_field buttons "$(e2e_now)" | tr ';' '\n' | grep -E "(^|/)$name@" | head -n1 |
       sed 's/.*@\([0-9-]*\),\([0-9-]*\),.*/\1 \2/' || true)
  [ -n "$xy" ] || { echo "no button $name in: $(e2e_now)" >&2; return 1; }
  # shellcheck disable=SC2086
  e2e_click_at $xy
}
key() { xdotool key --window "$WIN" "$1"; }
tour() {
  SUFFIX=$1
  shift
  WINDOW=("$@")
  DATA="$WORK/data$SUFFIX"
  mkdir -p "$DATA"
  e2e_start_game "$DATA" "tour$SUFFIX" "${WINDOW[@]}"
  e2e_wait 'state=Playing' 'level=w1\.0 ' 'ready=1'
  shot in-game 2

  # A hint: the next checkpoint shows. (The hint offer needs the hints used
  # up: ten on a new save, one per checkpoint revealed.)
  click ButtonShowHint || true
  shot hint-used 2

  # A roll off the edge: the lose panel; its revive with none stored: the revive offer.
  # Three revives are stored on a new save; the fourth asks for a pack.
  for round in 1 2 3 4 5; do
    e2e_roll U
    e2e_wait 'state=Lose' 'buttons=[^ ]*Replay@'
    [ "$round" = 1 ] && shot lose-panel 1
    click Revive || true
    sleep 1.5
    grep -q 'PurchaseTable' <<<"$(e2e_now)" && break
    [ "$round" = 1 ] && shot revived 0.5
  done
  shot revive-offer 0.5
  # A pack from the offer: the store's confirmation sheet.
  pack=$(e2e_field buttons "$(e2e_now)" | tr ';' '\n' | grep '^PurchaseTable/' | grep -v '/Back@' | head -n1 | sed 's/@.*//' || true)
  echo "revive offer buttons: $(e2e_field buttons "$(e2e_now)")"
  if [ -n "$pack" ]; then
    click "${pack##*/}" || true
    shot store-sheet 1.5
    key Escape
    sleep 1
  fi
  key Escape
  sleep 1
  e2e_wait 'state=Lose' 'buttons=[^ ]*Video@'
  click Video || true
  shot advert-overlay 1.5
  sleep 8
  shot after-advert 0.5
  key Escape
  sleep 2
  e2e_wait 'state=None' 'Play@'
  shot main-menu 1
  click Play
  sleep 3
  shot world-map 0.5
  key Escape
  e2e_wait 'state=None' 'Play@'
  e2e_wait_unfaded
  click Shop
  sleep 3
  shot shop 0.5
  key Escape
  e2e_wait 'state=None' 'Options@'
  e2e_wait_unfaded
  click Options
  shot options 1.5
  key Escape
  e2e_wait 'state=None' 'About@'
  e2e_wait_unfaded
  click About
  shot about 2
  key Escape
  e2e_close_window

  # The victory panel, from a fresh level start.
  "$VOXELLE" --version >/dev/null
  TRACE_RUN=win
  TRACE="$WORK/trace-$TRACE_RUN.txt"; GAME_LOG="$WORK/log-$TRACE_RUN.txt"
  "$VOXELLE" --data-dir "$DATA" --e2e-trace "${WINDOW[@]}" --level w1.0 >"$TRACE" 2>"$GAME_LOG" &
  GAME_PID=$!
  e2e_poll "the window" xdotool search --onlyvisible --pid "$GAME_PID" --name '^Voxelle$'
  WIN=$(xdotool search --onlyvisible --pid "$GAME_PID" --name '^Voxelle$' | head -n1)
  moves=$(e2e_solution "$LEVELS/w1/0.json" DDDLLDDD)
  for ((i = 0; i < ${#moves}; i++)); do e2e_roll "${moves:i:1}"; done
  e2e_wait 'state=Win' 'NextLevel@'
  shot victory 1
  shot after-victory 4
  # The menu, then the map with the won level's coins and par star.
  click Home
  e2e_wait 'state=None' 'Play@'
  e2e_wait_unfaded
  click Play
  sleep 3
  shot world-map-won 0.5
  e2e_close_window

  # A level with a character to rescue: the rescue panel.
  for f in "$LEVELS"/w1/*.json; do
    grep -q '"character' "$f" || continue
    n=$(basename "$f" .json)
    TRACE="$WORK/trace-rescue.txt"; GAME_LOG="$WORK/log-rescue.txt"
    "$VOXELLE" --data-dir "$DATA" --e2e-trace "${WINDOW[@]}" --level "w1.$n" >"$TRACE" 2>"$GAME_LOG" &
    GAME_PID=$!
    e2e_poll "the window" xdotool search --onlyvisible --pid "$GAME_PID" --name '^Voxelle$'
    WIN=$(xdotool search --onlyvisible --pid "$GAME_PID" --name '^Voxelle$' | head -n1)
    moves=$(e2e_solution "$f" "")
    for ((i = 0; i < ${#moves}; i++)); do
      before=$(e2e_now)
      e2e_roll "${moves:i:1}" || break
      sleep 0.5
      panels=$(e2e_field panels "$(e2e_now)")
      if [ "$panels" != "$(e2e_field panels "$before")" ]; then shot "rescue-step-$i" 0.5; fi
      grep -q 'state=Playing' <<<"$(e2e_now)" || break
    done
    shot rescue-end 2
    e2e_close_window
    break
  done
}

tour "" --window 540x960
tour -landscape --window 1280x720
echo "screens in $OUT"
