#!/usr/bin/env bash
# Resident memory while the world map shows, for a player who has every
# level open (all won, the last one marked): the game at 1280x720, Play
# pressed on the menu, then the map left up for a few seconds while the
# levels it prepares ahead are assembled. Prints, per run, the peak
# (VmHWM) on the menu and on the map, and what is resident on the map.
#
#   bench/scripts/map_memory.sh [VOXELLE...]   (default: $BUILD/voxelle)
#
# Several programs (e.g. a stripped copy of an older build, then this one)
# are run in turn, round after round, so the machine's load moves them alike.
source "$(dirname "$0")/common.sh"
need_display
command -v xdotool >/dev/null || { echo "xdotool is needed (apt-get install xdotool)" >&2; exit 2; }
TOOL="$BUILD/voxelle-tool"
ON_MAP_SECONDS="${ON_MAP_SECONDS:-4}"
games=("$@")
[ "${#games[@]}" -gt 0 ] || games=("$GAME")

# The save: every level of the data won once, in order, by its shortest
# solution (each win opens the next level).
save="$SCRATCH/every-level-open"
mkdir -p "$save"
for world in "$VOXELLE_BENCH_DATA"/worlds/*/; do
  name=$(basename "$world")
  count=$(find "$world" -maxdepth 1 -name '[0-9]*.json' | wc -l)
  for ((i = 0; i < count; i++)); do
    moves=$("$TOOL" solve "$world/$i.json" --moves-only 2>/dev/null | tail -n1)
    "$GAME" --headless --data-dir "$save" --level "$name.$i" --moves "$moves" >/dev/null 2>&1 || true
  done
done

kib() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$2/status"; }
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$2"; }
last_trace() { grep '^e2e ' "$1" | tail -n 1 || true; }

# Waits (at most 60 s) for the game's trace to show a button; prints "x y".
button_at() {
  local trace=$1 name=$2 line xy
  for _ in $(seq 600); do
    line=$(last_trace "$trace")
    if ! grep -Eq 'panels=([^ ]*,)?Fade[, ]' <<<"$line"; then
      xy=$(field buttons "$line" | tr ';' '\n' | grep -E "(^|/)$name@" | head -n1 |
        sed 's/.*@\([0-9-]*\),\([0-9-]*\),.*/\1 \2/' || true)
      [ -n "$xy" ] && { echo "$xy"; return 0; }
    fi
    sleep 0.1
  done
  return 1
}

one_run() {
  local game=$1 dir trace pid win xy menu
  dir=$(fresh_dir)
  cp -r "$save/." "$dir/"
  trace="$dir/trace.txt"
  "$game" --data-dir "$dir" --window 1280x720 --e2e-trace >"$trace" 2>/dev/null &
  pid=$!
  win=""
  for _ in $(seq 300); do
    win=$(xdotool search --onlyvisible --pid "$pid" --name '^Voxelle$' 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  if [ -z "$win" ] || ! xy=$(button_at "$trace" Play); then
    echo "$game: no window or no Play button"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return
  fi
  menu=$(kib VmHWM "$pid")
  # shellcheck disable=SC2086
  set -- $xy
  xdotool mousemove --window "$win" "$1" "$2" sleep 0.1 mousedown 1 sleep 0.15 mouseup 1
  for _ in $(seq 600); do
    grep -q 'levels=' <<<"$(last_trace "$trace")" && break
    sleep 0.1
  done
  sleep "$ON_MAP_SECONDS"
  printf '%-40s menu peak %6d KiB   map peak %6d KiB   map resident %6d KiB\n' \
    "$game" "$menu" "$(kib VmHWM "$pid")" "$(kib VmRSS "$pid")"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

for ((run = 0; run < RUNS; run++)); do
  for game in "${games[@]}"; do one_run "$game"; done
done
