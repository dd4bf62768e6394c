#!/usr/bin/env bash
# Gestures as a finger makes them, in the real game under a private X server,
# on an open field: quick flicks of 0.08 to 0.3 s over 100 to 250 px each roll
# the cube the way they point; slow drags let go at 20 degrees fall back and
# at 45 degrees complete; a drag near the diagonal rolls nothing; a drag that
# keeps moving rolls again after the turn; three quick key presses give three
# rolls. Prints the table of flicks.
#
#   flicks.sh VOXELLE LEVEL_FILE [REPEATS]
# REPEATS (default 1) is how often each flick of the table is made.
set -euo pipefail
VOXELLE=$1
LEVEL=$2
REPEATS=${3:-1}
. "$(dirname "$0")/lib.sh"

e2e_start_display
DATA="$WORK/data"
mkdir -p "$DATA"
e2e_start_game "$DATA" flicks --file "$LEVEL"
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || xdotool windowfocus "$WIN"
e2e_wait 'state=Playing' 'ready=1'
STEPS=$(e2e_field steps "$NOW")
AT=$(e2e_field player "$NOW")

# A drag from the cube by (dx, dy) window points in `parts` moves of `pause`
# seconds each, let go at once (or after `hold` seconds held still).
drag() {
  local dx=$1 dy=$2 parts=$3 pause=$4 hold=${5:-0} from fx fy i args=()
  from=$(e2e_field player "$NOW")
  fx=${from%,*} fy=${from#*,}
  args=(mousemove --window "$WIN" "$fx" "$fy" sleep 0.05 mousedown 1)
  for ((i = 1; i <= parts; i++)); do
    args+=(sleep "$pause" mousemove --window "$WIN" $((fx + dx * i / parts)) $((fy + dy * i / parts)))
  done
  [ "$hold" = 0 ] || args+=(sleep "$hold")
  args+=(mouseup 1)
  xdotool "${args[@]}"
}

# Makes a gesture (a command given) from rest and waits until the game has
# taken it and rests again; sets STEPS and AT (where the cube stands) after it.
gesture() {
  e2e_mark
  "$@"
  e2e_rested "the gesture $*"
  STEPS=$(e2e_field steps "$NOW")
  AT=$(e2e_field player "$NOW")
}

# Which way the cube went on screen between two "x,y" points: U D L R, or - for nowhere.
went() {
  local ax=${1%,*} ay=${1#*,} bx=${2%,*} by=${2#*,} dx dy
  dx=$((bx - ax)) dy=$((by - ay))
  if [ "${dx#-}" -lt 8 ] && [ "${dy#-}" -lt 8 ]; then echo -; return; fi
  if [ "${dx#-}" -gt "${dy#-}" ]; then [ "$dx" -gt 0 ] && echo R || echo L; else [ "$dy" -gt 0 ] && echo D || echo U; fi
}

vector() {
  case $1 in
    U) echo "0 -$2" ;; D) echo "0 $2" ;; L) echo "-$2 0" ;; R) echo "$2 0" ;;
  esac
}

failures=0
printf '%-8s %-8s %s\n' seconds pixels "rolled the intended way (U D L R), of $REPEATS each"
for seconds in 0.08 0.12 0.2 0.3; do
  # Moves every 20 ms or so, as a touch screen reports them.
  parts=$(awk -v s="$seconds" 'BEGIN { p = int(s / 0.02 + 0.5); print (p < 3 ? 3 : p) }')
  pause=$(awk -v s="$seconds" -v p="$parts" 'BEGIN { printf "%.3f", s / p }')
  for pixels in 100 150 250; do
    declare -A good=([U]=0 [D]=0 [L]=0 [R]=0)
    for ((n = 0; n < REPEATS; n++)); do
      # Up then down, left then right: the cube ends where it began, in the field's middle.
      for dir in U D L R; do
        steps=$STEPS at=$AT
        # shellcheck disable=SC2046
        gesture drag $(vector "$dir" "$pixels") "$parts" "$pause"
        way=$(went "$at" "$AT")
        if [ "$STEPS" -eq $((steps + 1)) ] && [ "$way" = "$dir" ]; then
          good[$dir]=$((good[$dir] + 1))
        else
          echo "flick $dir ${pixels}px ${seconds}s: steps $steps -> $STEPS, went $way" >&2
          failures=$((failures + 1))
        fi
      done
    done
    row=""
    for dir in U D L R; do row+=" $dir ${good[$dir]}/$REPEATS"; done
    printf '%-8s %-8s %s\n' "$seconds" "$pixels" "$row"
  done
done
[ "$failures" -eq 0 ] || e2e_fail "$failures flicks did not roll the intended way"

# Slow drags: held at 20 degrees and let go, the cube falls back; at 45 it rolls.
# (The swipe setting is 100 px for 90 degrees, 5 px before the cube tips.)
steps=$STEPS at=$AT
gesture drag 0 -24 12 0.05 0.5
[ "$STEPS" -eq "$steps" ] && [ "$AT" = "$at" ] || e2e_fail "a slow drag let go at 20 degrees rolled ($steps -> $STEPS)"
gesture drag 0 -52 12 0.05 0.5
[ "$STEPS" -eq $((steps + 1)) ] && [ "$(went "$at" "$AT")" = U ] || e2e_fail "a slow drag let go at 45 degrees did not roll"
gesture drag 0 52 12 0.05 0.5
echo "slow drags: 20 degrees fell back, 45 degrees rolled"

# A drag along the diagonal names no edge: nothing rolls.
steps=$STEPS at=$AT
gesture drag 120 -120 10 0.03
[ "$STEPS" -eq "$steps" ] || e2e_fail "a diagonal drag rolled the cube"
echo "a diagonal drag rolled nothing"

# A finger that keeps moving rolls again after each turn (up, then back down).
for drag in "360 1.5 -" "400 4 +"; do
  read -r pixels seconds sign <<<"$drag"
  steps=$STEPS
  parts=$(awk -v s="$seconds" 'BEGIN { print int(s / 0.02) }')
  pause=$(awk -v s="$seconds" -v p="$parts" 'BEGIN { printf "%.3f", s / p }')
  gesture drag 0 "$sign$pixels" "$parts" "$pause"
  rolls=$((STEPS - steps))
  echo "a ${pixels} px drag over ${seconds} s: $rolls rolls"
  [ "$rolls" -ge 2 ] || e2e_fail "a ${pixels} px drag over ${seconds} s rolled $rolls times"
done

# Three quick presses of a key, 100 ms apart: three rolls, and no more.
steps=$STEPS
xdotool key --window "$WIN" Up sleep 0.1 key --window "$WIN" Up sleep 0.1 key --window "$WIN" Up
e2e_wait_rolled $((steps + 3)) "three quick presses of Up"
echo "three quick key presses: three rolls"
e2e_close_window
echo "e2e: flicks, slow drags, diagonals, the continued drag and queued keys all behave"
