#!/usr/bin/env bash
# The game as a desktop installs and starts it: `cmake --install` into a
# scratch prefix gives the program, its data and sounds, a valid desktop
# entry and its icon; the installed program, started through PATH by its
# bare name as the desktop entry does, finds its own installed levels and
# wins w1.0 headless; --help and --version answer as command-line programs
# do, and an unknown option is refused with status 2; neither the mixer nor
# libcurl is loaded at start.
#
#   install_and_command_line.sh BUILD_DIR
set -euo pipefail
BUILD=$1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/voxelle-install-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$WORK/prefix"
cmake --install "$BUILD" --prefix "$prefix" >"$WORK/install.log" || fail "cmake --install: $(cat "$WORK/install.log")"
for f in bin/voxelle share/voxelle/worlds/w1/world.json share/voxelle/characters.json \
         share/applications/voxelle.desktop share/icons/hicolor/scalable/apps/voxelle.svg; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done
ls "$prefix"/share/voxelle/sounds/*.wav >/dev/null 2>&1 || fail "no sounds installed"
desktop="$prefix/share/applications/voxelle.desktop"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop" || fail "desktop entry is not valid"; fi
grep -qx 'Exec=voxelle' "$desktop" || fail "the desktop entry does not start voxelle"
grep -qx 'Icon=voxelle' "$desktop" || fail "the desktop entry names no voxelle icon"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/voxelle.svg" || fail "the icon is no SVG"

# Started by its bare name, from elsewhere, as the desktop entry starts it,
# the game plays its installed levels: a world renamed in the installed copy
# only (the build would fall back to the source tree's data) is there.
world="$prefix/share/voxelle/worlds/w1/world.json"
jq '.name = "wInstalled"' "$world" >"$WORK/world.json" && mv "$WORK/world.json" "$world"
out=$(cd "$WORK" && PATH="$prefix/bin:$PATH" voxelle --headless --level wInstalled.0 --moves U --data-dir "$WORK/d") ||
  fail "the installed game did not find its installed levels: $out"
grep -q '"level":"wInstalled.0"' <<<"$out" || fail "the installed game played something else: $out"

# --help and --version: stdout, nothing on stderr, status 0.
for flag in --help -h --version; do
  status=0
  "$prefix/bin/voxelle" "$flag" >"$WORK/out" 2>"$WORK/err" || status=$?
  [ "$status" -eq 0 ] || fail "$flag: status $status"
  [ -s "$WORK/out" ] || fail "$flag printed nothing on stdout"
  [ ! -s "$WORK/err" ] || fail "$flag wrote to stderr: $(cat "$WORK/err")"
done
"$prefix/bin/voxelle" --help | grep -q '^usage: voxelle' || fail "--help shows no usage line"
"$prefix/bin/voxelle" --help | grep -q -- '--e2e-trace' || fail "--help does not list --e2e-trace"
"$prefix/bin/voxelle" --version | grep -Eq '^voxelle [0-9]+\.[0-9]+' || fail "--version shows no version"
# The mixer and libcurl are opened when first called: a run without sound
# or requests loads neither, nor the dozens of libraries they pull in.
if ldd "$prefix/bin/voxelle" | grep -E 'libSDL2_mixer|libcurl'; then fail "the program loads the mixer or libcurl at start"; fi

# Unknown options and missing values: a message on stderr, nothing on stdout, status 2.
for args in "--no-such-option" "stray-word" "--frames" "--window 10x" "--shadows bright"; do
  status=0
  # shellcheck disable=SC2086
  "$prefix/bin/voxelle" $args >"$WORK/out" 2>"$WORK/err" || status=$?
  [ "$status" -eq 2 ] || fail "'$args': status $status, not 2"
  [ ! -s "$WORK/out" ] || fail "'$args' wrote to stdout"
  grep -q '^voxelle: ' "$WORK/err" || fail "'$args': no message on stderr"
done
# The result line stays one line of JSON whatever it carries: a level name
# with a quote and an escape sequence, a level file whose error quotes a
# newline and an ESC.
printf '{"format":1,"name":"x","start":[0,1,0],"pieces":[{"kind":"a\\n\\u001b[31m","at":[0,0,0]}]}' >"$WORK/esc.json"
for args in "--level w1.0\"x$(printf '\033')[31m" "--file $WORK/esc.json"; do
  # shellcheck disable=SC2086
  out=$("$prefix/bin/voxelle" --headless $args --data-dir "$WORK/d3" 2>/dev/null || true)
  [ "$(wc -l <<<"$out")" -eq 1 ] || fail "'$args': the result is not one line: $out"
  jq -e '.result == "error"' <<<"$out" >/dev/null || fail "'$args': the result line is not JSON: $out"
  if grep -q "$(printf '\033')" <<<"$out"; then fail "'$args': a raw ESC reached the terminal"; fi
done
echo "install and command line: ok"
