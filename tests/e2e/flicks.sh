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

# Waits for the cube to stand still again; sets STEPS and AT (where it stands).
settled() {
  sleep 0.15
  e2e_wait 'state=Playing' 'ready=1'
  sleep 0.3  # a roll still to come would have started by now
  e2e_wait 'state=Playing' 'ready=1'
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
    row=""
    for dir in U D L R; do
      good=0
      for ((n = 0; n < REPEATS; n++)); do
        settled
        steps=$STEPS at=$AT
        # shellcheck disable=SC2046
        drag $(vector "$dir" "$pixels") "$parts" "$pause"
        settled
        steps2=$STEPS at2=$AT
        way=$(went "$at" "$at2")
        if [ "$steps2" -eq $((steps + 1)) ] && [ "$way" = "$dir" ]; then
          good=$((good + 1))
        else
          echo "flick $dir ${pixels}px ${seconds}s: steps $steps -> $steps2, went $way" >&2
          failures=$((failures + 1))
        fi
        # Back the other way with a plain drag, so the cube stays in the field's middle.
        case $dir in U) back=D ;; D) back=U ;; L) back=R ;; R) back=L ;; esac
        # shellcheck disable=SC2046
        drag $(vector "$back" 150) 10 0.03 0.4
      done
      row+=" $dir $good/$REPEATS"
    done
    printf '%-8s %-8s %s\n' "$seconds" "$pixels" "$row"
  done
done
[ "$failures" -eq 0 ] || e2e_fail "$failures flicks did not roll the intended way"

# Slow drags: held at 20 degrees and let go, the cube falls back; at 45 it rolls.
# (The swipe setting is 100 px for 90 degrees, 5 px before the cube tips.)
settled
steps=$STEPS at=$AT
drag 0 -24 12 0.05 0.5
settled
steps2=$STEPS at2=$AT
[ "$steps2" -eq "$steps" ] && [ "$at2" = "$at" ] || e2e_fail "a slow drag let go at 20 degrees rolled ($steps -> $steps2)"
drag 0 -52 12 0.05 0.5
settled
steps3=$STEPS at3=$AT
[ "$steps3" -eq $((steps + 1)) ] && [ "$(went "$at2" "$at3")" = U ] || e2e_fail "a slow drag let go at 45 degrees did not roll"
drag 0 52 12 0.05 0.5
echo "slow drags: 20 degrees fell back, 45 degrees rolled"

# A drag along the diagonal names no edge: nothing rolls.
settled
steps=$STEPS at=$AT
drag 120 -120 10 0.03
settled
steps2=$STEPS at2=$AT
[ "$steps2" -eq "$steps" ] || e2e_fail "a diagonal drag rolled the cube"
echo "a diagonal drag rolled nothing"

# A finger that keeps moving rolls again after each turn (up, then back down).
for drag in "360 1.5 -" "400 4 +"; do
  read -r pixels seconds sign <<<"$drag"
  settled
  steps=$STEPS at=$AT
  parts=$(awk -v s="$seconds" 'BEGIN { print int(s / 0.02) }')
  pause=$(awk -v s="$seconds" -v p="$parts" 'BEGIN { printf "%.3f", s / p }')
  drag 0 "$sign$pixels" "$parts" "$pause"
  settled
  steps2=$STEPS at2=$AT
  rolls=$((steps2 - steps))
  echo "a ${pixels} px drag over ${seconds} s: $rolls rolls"
  [ "$rolls" -ge 2 ] || e2e_fail "a ${pixels} px drag over ${seconds} s rolled $rolls times"
done

# Three quick presses of a key, 100 ms apart: three rolls.
settled
steps=$STEPS at=$AT
xdotool key --window "$WIN" Up sleep 0.1 key --window "$WIN" Up sleep 0.1 key --window "$WIN" Up
sleep 1
settled
steps2=$STEPS at2=$AT
[ "$steps2" -eq $((steps + 3)) ] || e2e_fail "three quick presses of Up gave $((steps2 - steps)) rolls"
echo "three quick key presses: three rolls"
e2e_close_window
echo "e2e: flicks, slow drags, diagonals, the continued drag and queued keys all behave"
