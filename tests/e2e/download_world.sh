#!/usr/bin/env bash
# A world a player can get. The game installed as a desktop installs it, but
# with world 1 only and its package server set in its settings to a local
# HTTP server that serves `voxelle-tool pack --all` output for worlds 2 and
# 3 (as world1 and world2), each body sent slowly enough to watch. A player
# who has won w1.10 opens the world map, "More worlds", taps world1 and sees
# the download's status line and progress bar; the world appears on the map
# at once, and w2.0 is played to its exit with the mouse.
#
#   download_world.sh VOXELLE_TOOL BUILD_DIR LEVELS_DIR [SHOTS_DIR]
set -euo pipefail
VOXELLE_TOOL=$1
BUILD=$2
LEVELS=$3
SHOTS=${4:-}
. "$(dirname "$0")/lib.sh"

e2e_start_display
prefix="$WORK/prefix"
cmake --install "$BUILD" --prefix "$prefix" >"$WORK/install.log" || e2e_fail "cmake --install: $(cat "$WORK/install.log")"
VOXELLE="$prefix/bin/voxelle"
share="$prefix/share/voxelle"
rm -rf "$share/worlds/w2" "$share/worlds/w3"

# The server: the packed worlds 2 and 3, HEAD answered at once, GET bodies in tenths a quarter second apart.
mkdir -p "$WORK/worlds"
cp -r "$LEVELS/w2" "$LEVELS/w3" "$WORK/worlds/"
"$VOXELLE_TOOL" pack --all "$WORK/site" "$WORK/worlds" >"$WORK/pack.log" 2>&1 || e2e_fail "pack: $(cat "$WORK/pack.log")"
python3 - "$WORK/site" >"$WORK/port" 2>"$WORK/server.log" <<'PY' &
import functools, http.server, os, sys, time
class Slow(http.server.SimpleHTTPRequestHandler):
    def copyfile(self, source, out):
        data = source.read()
        step = max(1, len(data) // 10)
        for i in range(0, len(data), step):
            out.write(data[i:i + step]); out.flush(); time.sleep(0.25)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Slow, directory=sys.argv[1]))
print(server.server_address[1], flush=True)
server.serve_forever()
PY
SERVER_PID=$!
E2E_ALSO_STOP+=("$SERVER_PID")
e2e_poll "the package server" test -s "$WORK/port"
base="http://127.0.0.1:$(head -n1 "$WORK/port")/android/"
jq --arg base "$base" '.packages.server = $base' "$share/settings.json" >"$WORK/settings.json" && mv "$WORK/settings.json" "$share/settings.json"

# A player who has finished world 1: w1.10 won, so w2.0 is open.
DATA="$WORK/data"
moves=$("$VOXELLE_TOOL" solve "$LEVELS/w1/10.json" --moves-only 2>/dev/null)
out=$("$VOXELLE" --headless --level w1.10 --moves "$moves" --data-dir "$DATA" 2>/dev/null) || e2e_fail "w1.10: $out"
grep -q '"result":"win"' <<<"$out" || e2e_fail "w1.10 was not won: $out"
grep -qx 'w2.0' <<<"$(e2e_unlocked "$DATA/DataGame")" || e2e_fail "w2.0 is not unlocked after w1.10"

e2e_start_game "$DATA" map
e2e_wait 'state=None' 'panels=[^ ]*Main' 'Play@'
grep -q 'w2\.0@' <<<"$(e2e_field levels "$NOW")" && e2e_fail "world 2 is on the map before it was downloaded"
e2e_click_button Play
e2e_wait 'buttons=[^ ]*MoreWorldsButton@'
e2e_wait_unfaded
sleep 0.5
e2e_shot "$WORK/map.png"
e2e_click_button MoreWorldsButton
e2e_wait 'panels=[^ ]*MoreWorlds' 'Get-world1@' 'Get-world2@'
e2e_shot "$WORK/list.png"
e2e_click_button Get-world1
# The entry goes at once; the status line counts the bytes while the bar fills.
entry_gone() { ! grep -q 'Get-world1@' <<<"$(e2e_now)"; }
e2e_poll "the tapped entry to go" entry_gone
e2e_wait 'panels=[^ ]*MoreWorlds' 'Get-world2@'
sleep 1.2
e2e_shot "$WORK/progress.png"
e2e_poll "world1.vx in the data folder" test -s "$DATA/world1.vx"
sleep 0.5
e2e_shot "$WORK/done.png"
if [ -n "$SHOTS" ]; then mkdir -p "$SHOTS" && cp "$WORK/map.png" "$WORK/list.png" "$WORK/progress.png" "$WORK/done.png" "$SHOTS/"; fi
grep -q 'Save Complete!' "$GAME_LOG" || e2e_fail "the game did not log the saved package"

# Back on the map, world 2 is there; its first level plays to the exit.
e2e_click_button Back
e2e_wait 'levels=[^ ]*w2\.0@'
deadline=$((SECONDS + E2E_TIMEOUT))
until grep -q 'state=Playing level=w2\.0 ' <<<"$(e2e_now)"; do
  line=$(e2e_now)
  xy=$(e2e_field levels "$line" | tr ';' '\n' | grep -E '^w2\.0@' | head -n1 | sed 's/.*@\([0-9-]*\),\([0-9-]*\)$/\1 \2/' || true)
  # shellcheck disable=SC2086
  if [ -n "$xy" ]; then e2e_click_at $xy; fi
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "w2.0 did not start from the map"
  sleep 1
done
moves=$("$VOXELLE_TOOL" solve "$LEVELS/w2/0.json" --moves-only 2>/dev/null)
echo "solution of w2.0: $moves"
for ((i = 0; i < ${#moves}; i++)); do
  e2e_roll "${moves:i:1}"
done
e2e_wait 'state=Win' 'level=w2\.0 '
e2e_close_window
echo "e2e: world 2 listed, downloaded with its status line, on the map at once, w2.0 won"
