#!/usr/bin/env bash
# A phone kills a game in the background without warning. In the real game
# under a private X server: w1.0 is won by mouse along the path that takes
# every coin, the victory panel shows, and two seconds later the process is
# killed with SIGKILL (no pause, no quit). The next launch must find w1.1
# unlocked and the level's coins in the balance.
#
#   win_then_kill.sh VOXELLE VOXELLE_TOOL LEVELS_DIR
set -euo pipefail
VOXELLE=$1
VOXELLE_TOOL=$2
LEVELS=$3
. "$(dirname "$0")/lib.sh"

coins_in_save() {
  "$VOXELLE_TOOL" save-dump "$1" | jq -r '.. | objects | select(.key? == "Coin") | .value | if type == "object" then (.value // .members.m_value) else . end'
}

e2e_start_display
DATA="$WORK/data"
mkdir -p "$DATA"

e2e_start_game "$DATA" first
e2e_wait 'state=Playing' 'level=w1\.0 ' 'ready=1'
moves=$("$VOXELLE_TOOL" solve "$LEVELS/w1/0.json" --all-coins --moves-only)
[[ "$moves" =~ ^[UDLR]+$ ]] || e2e_fail "no all-coins solution for w1.0: $moves"
echo "all-coins solution of w1.0: $moves"
for ((i = 0; i < ${#moves}; i++)); do
  e2e_roll "${moves:i:1}"
done
e2e_wait 'state=Win' 'level=w1\.0 ' 'panels=[^ ]*WinTable'
sleep 2
kill -9 "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

unlocked=$(e2e_unlocked "$DATA/DataGame")
coins=$(coins_in_save "$DATA/DataGame")
echo "after kill -9: unlocked $(tr '\n' ' ' <<<"$unlocked"), coins $coins"
grep -qx 'w1.1' <<<"$unlocked" || e2e_fail "the win was lost: w1.1 is not unlocked after kill -9"
[ "${coins:-0}" -gt 0 ] 2>/dev/null || e2e_fail "the win's coins were lost after kill -9 (coins: $coins)"

# The next launch shows it: the main menu, and w1.1 among the level buttons.
e2e_start_game "$DATA" second
e2e_wait 'state=None' 'panels=[^ ]*Main' 'Play@'
e2e_resume_from_menu w1.1
e2e_close_window
echo "e2e: w1.0 won, killed with -9 two seconds later, w1.1 and $coins coins kept"
