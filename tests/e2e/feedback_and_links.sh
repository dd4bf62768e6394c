#!/usr/bin/env bash
# The about panel's outside services in the real windowed game, under a
# private X server: the feedback form posts the typed message to a local
# https server (a certificate of its own, trusted through VOXELLE_CA_FILE;
# verification stays on) and pays its coins once; the Facebook button
# opens the page the settings name through the system's URL opener, here a
# stand-in `xdg-open` on PATH that records what it was asked to open.
#
#   feedback_and_links.sh VOXELLE VOXELLE_TOOL LEVELS_DIR
set -euo pipefail
VOXELLE_BUILT=$1
VOXELLE_TOOL=$2
LEVELS=$(realpath "$3")
. "$(dirname "$0")/lib.sh"
e2e_need openssl python3

e2e_start_display
DATA="$WORK/data"
mkdir -p "$DATA"

# The local form server, with a certificate for 127.0.0.1.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
  -keyout "$WORK/key.pem" -out "$WORK/cert.pem" >"$WORK/openssl.log" 2>&1 || e2e_fail "openssl: $(cat "$WORK/openssl.log")"
python3 "$(dirname "$0")/form_server.py" "$WORK/cert.pem" "$WORK/key.pem" "$WORK/port" "$WORK/posts.txt" \
  >"$WORK/server.log" 2>&1 &
SERVER_PID=$!
e2e_poll "the form server" test -s "$WORK/port"
PORT=$(cat "$WORK/port")
E2E_ALSO_STOP+=("$SERVER_PID")

# The game, beside a data folder whose settings name the local server and a
# page of the test's own; everything else is the game's data.
mkdir -p "$WORK/bin/data"
cp "$VOXELLE_BUILT" "$WORK/bin/voxelle"
for entry in "$(dirname "$LEVELS")"/*; do
  [ "$(basename "$entry")" = settings.json ] || ln -s "$entry" "$WORK/bin/data/"
done
PAGE="https://www.facebook.com/voxelle-e2e-page"
jq --arg form "https://127.0.0.1:$PORT/forms/feedback" --arg page "$PAGE" \
  '.feedback.endpoint = $form | .social.facebook = $page' \
  "$(dirname "$LEVELS")/settings.json" >"$WORK/bin/data/settings.json"
VOXELLE="$WORK/bin/voxelle"

# The URL opener stand-in: records its arguments and opens nothing.
mkdir -p "$WORK/opener"
cat >"$WORK/opener/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$*" >>"$WORK/opened.txt"
OPENER
chmod +x "$WORK/opener/xdg-open"

PATH="$WORK/opener:$PATH" VOXELLE_CA_FILE="$WORK/cert.pem" e2e_start_game "$DATA" about
e2e_wait 'state=Playing' 'level=w1\.0 ' 'ready=1'
e2e_click_button Home
e2e_wait 'state=None' 'panels=[^ ]*Main' 'About@'
e2e_click_button About
e2e_wait 'Send@' 'Facebook@'

# The message field lies 180 canvas units above the send button (150 high).
send=$(e2e_button Send "$NOW")
size=$(e2e_button_size Send "$NOW")
sx=${send% *} sy=${send#* } sh=${size#* }
e2e_click_at "$sx" $((sy - 180 * sh / 150))
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || xdotool windowfocus "$WIN"
xdotool type --delay 40 "Rolling along nicely"
e2e_shot "$WORK/typed.png"
e2e_click_button Send
e2e_poll "the feedback form at the local server" grep -q "Rolling" "$WORK/posts.txt"
post=$(head -n1 "$WORK/posts.txt")
echo "posted: $post"
grep -q '^/forms/feedback ' <<<"$post" || e2e_fail "the form went to another address: $post"
grep -q 'Rolling+along+nicely\|Rolling%20along%20nicely' <<<"$post" || e2e_fail "the message is not in the form: $post"
# A message that arrived is remembered, so its coins are paid only once.
e2e_poll "the sent message to be remembered" grep -Eq '"sendmail": *1' "$DATA/prefs.json"

e2e_click_button Facebook
e2e_poll "the URL opener" grep -qF "$PAGE" "$WORK/opened.txt"
[ "$(cat "$WORK/opened.txt")" = "$PAGE" ] || e2e_fail "the opener was asked for: $(cat "$WORK/opened.txt")"
mkdir -p /work/shots/issue-21 2>/dev/null && e2e_shot /work/shots/issue-21/about-after-send.png || true

e2e_close_window
echo "PASS: the windowed game posts the feedback form and opens the social page"
