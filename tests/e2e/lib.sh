# Helpers for the end-to-end tests: a private X server, the real game in a
# window, and a mouse and keyboard driven through xdotool, as a person would.
# The game runs with --e2e-trace and prints a line whenever what a player
# could act on changes (state, the cube's window position, where a drag
# should end for each roll, the clickable buttons); the tests read the last
# such line instead of knowing the level's layout, and poll for what they
# wait for instead of sleeping fixed times. Sourced by the test scripts.

set -euo pipefail

E2E_TIMEOUT=${E2E_TIMEOUT:-90}  # seconds for any one thing to happen; slow CI machines need room

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "${TRACE:-}" ] && [ -f "$TRACE" ]; then
    echo "--- last trace lines" >&2
    grep '^e2e ' "$TRACE" | tail -n 5 >&2 || true
  fi
  if [ -n "${GAME_LOG:-}" ] && [ -f "$GAME_LOG" ]; then
    echo "--- last log lines" >&2
    tail -n 20 "$GAME_LOG" >&2 || true
  fi
  echo "(files kept in $WORK)" >&2
  KEEP_WORK=1
  exit 1
}

e2e_need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || e2e_fail "$tool is not installed (scripts/setup installs it)"
  done
}

# ImageMagick's own convert: a different `convert` may come first on PATH.
e2e_convert() {
  local c
  for c in convert-im6.q16 convert-im6 magick /usr/bin/convert; do
    if command -v "$c" >/dev/null 2>&1; then
      "$c" "$@"
      return
    fi
  done
  e2e_fail "ImageMagick's convert is not installed"
}

# Processes a test starts beside the game (servers, a second game), stopped with it.
E2E_ALSO_STOP=()

e2e_cleanup() {
  local status=$? i
  for i in "${E2E_ALSO_STOP[@]}"; do kill "$i" 2>/dev/null || true; done
  if [ -n "${GAME_PID:-}" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    # SDL takes the signal as a quit request; the game ends before its display goes.
    kill "$GAME_PID" 2>/dev/null || true
    for i in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$GAME_PID" 2>/dev/null || true
  fi
  if [ -n "${WM_PID:-}" ]; then kill "$WM_PID" 2>/dev/null || true; fi
  if [ -n "${XVFB_PID:-}" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  if [ "$status" -eq 0 ] && [ -z "${KEEP_WORK:-}" ]; then rm -rf "$WORK"; fi
}

# A scratch folder, an X server on a free display and a window manager, so
# that closing a window goes the way it goes on a desktop.
e2e_start_display() {
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/voxelle-e2e-XXXXXX")
  trap e2e_cleanup EXIT
  e2e_need Xvfb xdotool openbox wmctrl import jq
  # -displayfd: the server picks a free display number and tells us, so tests never collide.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local waited=0
  until [ -s "$WORK/display" ]; do
    kill -0 "$XVFB_PID" 2>/dev/null || e2e_fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "Xvfb gave no display"
  done
  export DISPLAY=":$(head -n1 "$WORK/display")"
  openbox --sm-disable >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  # A window manager answers wmctrl once it runs.
  e2e_poll "the window manager" wmctrl -m
}

# Runs "$@" until it succeeds, for at most E2E_TIMEOUT seconds.
e2e_poll() {
  local what=$1
  shift
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "timed out waiting for $what"
    sleep 0.1
  done
}

# Starts the game with a data folder; sets GAME_PID, TRACE, GAME_LOG, WIN.
# Further arguments go to the game.
e2e_start_game() {
  local data=$1 run=$2
  shift 2
  TRACE="$WORK/trace-$run.txt"
  GAME_LOG="$WORK/log-$run.txt"
  : >"$TRACE"
  "$VOXELLE" --data-dir "$data" --e2e-trace "$@" >"$TRACE" 2>"$GAME_LOG" &
  GAME_PID=$!
  WIN=""
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while [ -z "$WIN" ]; do
    kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game quit at start-up"
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no game window appeared"
    WIN=$(xdotool search --onlyvisible --pid "$GAME_PID" --name '^Voxelle$' 2>/dev/null | head -n1 || true)
    [ -n "$WIN" ] || sleep 0.2
  done
}

# The game's latest trace line (what the player sees now).
e2e_now() { grep '^e2e ' "$TRACE" | tail -n 1 || true; }

# The value of one field of a trace line.
e2e_field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$2"; }

# Waits until the latest trace line matches every extended regular expression given.
e2e_wait() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) line pattern ok
  while :; do
    line=$(e2e_now)
    ok=1
    for pattern in "$@"; do
      grep -Eq -- "$pattern" <<<"$line" || ok=0
    done
    if [ "$ok" = 1 ]; then
      NOW=$line
      return 0
    fi
    kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game quit while waiting for: $*"
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "timed out waiting for: $*"
    sleep 0.1
  done
}

# "x y" of a button whose path ends in NAME, from a trace line.
e2e_button() {
  local name=$1 line=$2
  e2e_field buttons "$line" | tr ';' '\n' | grep -E "(^|/)$name@" | head -n1 | sed 's/.*@\([0-9-]*\),\([0-9-]*\),.*/\1 \2/' || true
}

# "w h" of that button.
e2e_button_size() {
  local name=$1 line=$2
  e2e_field buttons "$line" | tr ';' '\n' | grep -E "(^|/)$name@" | head -n1 | sed 's/.*,\([0-9]*\)x\([0-9]*\)$/\1 \2/' || true
}

# A click as a hand makes it: the button is down for a moment, not for no time at all.
e2e_click_at() {
  xdotool mousemove --window "$WIN" "$1" "$2" sleep 0.1 mousedown 1 sleep 0.15 mouseup 1
}

# Waits until no screen change is fading in or out.
e2e_wait_unfaded() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while grep -Eq 'panels=([^ ]*,)?Fade[, ]' <<<"$(e2e_now)"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the screen never finished fading"
    sleep 0.1
  done
}

e2e_click_button() {
  local name=$1 xy
  e2e_wait "buttons=[^ ]*(^|[=/;])$name@"
  e2e_wait_unfaded
  e2e_wait "buttons=[^ ]*(^|[=/;])$name@"
  xy=$(e2e_button "$name" "$NOW")
  [ -n "$xy" ] || e2e_fail "no position for the button $name"
  # shellcheck disable=SC2086
  e2e_click_at $xy
}

# One roll as a finger flicks it: press on the cube, move about four fifths
# of a roll's length toward where the trace says that roll's drag ends, let
# go, then wait for the turn to be counted. The release decides the roll;
# held short of a whole turn, the drag cannot complete one while the button
# is down, so a slow machine cannot see it as a roll held on to repeat.
e2e_roll() {
  local letter=$1 steps from to fx fy tx ty i args=() line
  e2e_wait 'state=Playing' 'ready=1'
  steps=$(e2e_field steps "$NOW")
  from=$(e2e_field player "$NOW")
  to=$(e2e_field "$letter" "$NOW")
  [ -n "$from" ] && [ -n "$to" ] || e2e_fail "the trace gives no drag for $letter: $NOW"
  fx=${from%,*} fy=${from#*,} tx=${to%,*} ty=${to#*,}
  # The trace's drag is one and a half roll lengths; 11/20 of it is past the
  # tipping angle and short of a full turn for any swipe setting.
  args=(mousemove --window "$WIN" "$fx" "$fy" sleep 0.05 mousedown 1)
  for i in 1 2 3 4 5; do
    args+=(sleep 0.02 mousemove --window "$WIN" $((fx + (tx - fx) * i * 11 / 100)) $((fy + (ty - fy) * i * 11 / 100)))
  done
  args+=(sleep 0.02 mouseup 1)
  xdotool "${args[@]}"
  e2e_wait_rolled "$((steps + 1))" "the flick for $letter"
}

# Waits until the step counter reaches COUNT and the cube stands ready again,
# or the level ended; fails if it counted more (a roll the player never made).
e2e_wait_rolled() {
  local count=$1 what=$2 deadline=$((SECONDS + E2E_TIMEOUT)) line steps
  while :; do
    line=$(e2e_now)
    if ! grep -q 'state=Playing' <<<"$line"; then NOW=$line; return 0; fi
    steps=$(e2e_field steps "$line")
    if [ "$steps" -ge "$count" ] && grep -q ' ready=1' <<<"$line"; then
      NOW=$line
      [ "$steps" -eq "$count" ] || e2e_fail "$what counted $steps steps, not $count"
      return 0
    fi
    kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game quit while waiting for $what"
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$what: the step counter stayed at $steps, not $count"
    sleep 0.1
  done
}

# Marks the trace, so that e2e_rested can tell what came after an action.
e2e_mark() { MARK=$(grep -c '^e2e ' "$TRACE" || true); }

# The trace lines since the mark.
e2e_since_mark() { grep '^e2e ' "$TRACE" | tail -n "+$((MARK + 1))" || true; }

# Waits until the game has taken an action on the cube or the camera made
# since the mark and has come to rest: a line since the mark shows the cube
# not ready (touched, rolling, the view moving), and the latest shows it
# ready again. No fixed pause: the game says when it is done.
e2e_rested() {
  local what=$1 deadline=$((SECONDS + E2E_TIMEOUT)) lines last
  while :; do
    lines=$(e2e_since_mark)
    last=$(tail -n 1 <<<"$lines")
    if grep -q ' ready=0' <<<"$lines" && grep -q 'state=Playing' <<<"$last" && grep -q ' ready=1' <<<"$last"; then
      NOW=$last
      return 0
    fi
    kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game quit while waiting for $what"
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "timed out waiting for the game to take $what and rest"
    sleep 0.1
  done
}

# A screenshot of the game's window as the X server shows it.
e2e_shot() { import -window "$WIN" "$1"; }

# The mean brightness (0 black .. 1 white) of a rectangle WxH+X+Y of a picture.
e2e_brightness() {
  e2e_convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:
}

# Fails unless the brightness of a rectangle passes `> LIMIT` or `< LIMIT`.
e2e_expect_brightness() {
  local file=$1 geometry=$2 test=$3 what=$4 value
  value=$(e2e_brightness "$file" "$geometry")
  echo "brightness of $what ($geometry): $value"
  awk -v v="$value" -v t="$test" 'BEGIN { split(t, a, " "); exit !((a[1] == ">") ? v > a[2] : v < a[2]) }' ||
    e2e_fail "$what: brightness $value is not $test in $file"
}

# Closes the window through the window manager, as its close button does,
# and waits for the game to end; its exit status must be 0.
e2e_close_window() {
  wmctrl -i -c "$WIN"
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while kill -0 "$GAME_PID" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the game did not quit after its window was closed"
    sleep 0.1
  done
  local status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=""
  [ "$status" -eq 0 ] || e2e_fail "the game ended with status $status after its window was closed"
}

# The levels unlocked in a save, one a line.
e2e_unlocked() {
  "$VOXELLE_TOOL" save-dump "$1" |
    jq -r '.. | objects | select(.key? == "levelunlock") | .value.members._items.elements[] | select(. != null)'
}

# The level in progress stored in a save, as world.level.
e2e_level_playing() {
  "$VOXELLE_TOOL" save-dump "$1" |
    jq -r '.. | objects | select(.key? == "LevelPlaying") | .value.members | "\(.worldName).\(.levelName)"'
}

# The rolls that solve a level: the solver's, when this build has it, else the given ones.
e2e_solution() {
  local level_file=$1 fallback=$2 moves
  if moves=$("$VOXELLE_TOOL" solve "$level_file" --moves-only 2>/dev/null) && [[ "$moves" =~ ^[UDLR]+$ ]]; then
    echo "$moves"
  else
    echo "$fallback"
  fi
}

# From the main menu into the level in progress, as a player does: Play, and
# on the world map (where Play leads) the level's button.
e2e_resume_from_menu() {
  local level=$1 escaped=${1//./\\.} deadline line xy
  e2e_click_button Play
  deadline=$((SECONDS + E2E_TIMEOUT))
  while :; do
    line=$(e2e_now)
    if grep -Eq "state=Playing level=$escaped " <<<"$line"; then break; fi
    xy=$(e2e_field levels "$line" | tr ';' '\n' | grep -E "^$escaped@" | head -n1 | sed 's/.*@\([0-9-]*\),\([0-9-]*\)$/\1 \2/' || true)
    if [ -n "$xy" ] && ! grep -Eq 'panels=([^ ]*,)?Fade[, ]' <<<"$line"; then
      # shellcheck disable=SC2086
      e2e_click_at $xy
      break
    fi
    kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game quit on the way to $level"
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "neither $level nor its button on the world map came up"
    sleep 0.1
  done
  e2e_wait 'state=Playing' "level=$escaped " 'ready=1'
}
