#!/usr/bin/env bash
# The browser build's figures (a benchmark, not a test): first frame cold and
# warm, download size (gzip -9 of what the page fetches before the first
# frame, and of the music fetched after it), and the frame time
# of the largest level in headless Chromium next to the desktop build's at
# the same pixel size (1170x2532) under Xvfb.
#
#   bench/browser/figures.sh [BUILD_WEB_DIR] [DESKTOP_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
web=${1:-build-web}
desk=${2:-build}
level=w3.9

echo "download (gzip -9):"
sizes() {  # label files...: each file, then their sum
  local label=$1 total=0 f raw gz
  shift
  for f in "$@"; do
    raw=$(stat -c %s "$f")
    gz=$(gzip -9 -c "$f" | wc -c)
    total=$((total + gz))
    printf '  %-22s %9d bytes, %9d gzip\n' "${f#"$web"/}" "$raw" "$gz"
  done
  printf '  %-22s %9d gzip (%.2f MB)\n' "$label" "$total" "$(echo "$total / 1048576" | bc -l)"
  sum=$((sum + total))
}
sum=0
sizes "before the first frame" "$web"/index.html "$web"/index.js "$web"/index.wasm "$web"/index.data
sizes "music, after it" "$web"/music/*
printf '  %-22s %9d gzip (%.2f MB)\n' "all" "$sum" "$(echo "$sum / 1048576" | bc -l)"

echo "browser:"
node bench/browser/figures.mjs "$web" "$level" "${RUNS:-5}"

# The desktop game flat out (screenshot mode: fixed frame time, no pacing):
# the time of 300 more frames, over the same start-up.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1200x2600x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
run() {
  local s e
  s=$(date +%s.%N)
  DISPLAY=$display "$desk/voxelle" --level "$level" --window 1170x2532 --frames "$1" --screenshot "$(mktemp -u).png" >/dev/null 2>&1
  e=$(date +%s.%N)
  echo "$e - $s" | bc -l
}
short=$(run 30)
long=$(run 330)
printf 'desktop: %s frame %.1f ms (1170x2532, llvmpipe under Xvfb)\n' "$level" "$(echo "($long - $short) * 1000 / 300" | bc -l)"
