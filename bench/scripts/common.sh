# Sourced by the bench scripts: where the build and the data are, the
# tools built in bench/scripts, a scratch folder, and a display (a private
# Xvfb when there is none, ended when the script exits).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"
export VOXELLE_BENCH_DATA="${VOXELLE_BENCH_DATA:-$ROOT/data}"
RUNS="${RUNS:-5}"
TIMER="$BUILD/bench/scripts/voxelle_proc_timer"
SHIM="$BUILD/bench/scripts/libvoxelle_first_frame.so"
LEVELS="$BUILD/bench/scripts/voxelle_bench_levels"
GAME="$BUILD/voxelle"
for f in "$TIMER" "$SHIM" "$LEVELS" "$GAME"; do
  [ -e "$f" ] || { echo "missing $f: build first (cmake --build --preset default)" >&2; exit 2; }
done
SCRATCH="$(mktemp -d "${TMPDIR:-/tmp}/voxelle-bench-XXXXXX")"
XVFB_PID=""
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$SCRATCH"
}
trap cleanup EXIT

# Starts Xvfb for this script when there is no display.
need_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  command -v Xvfb >/dev/null || { echo "no DISPLAY and no Xvfb (apt-get install xvfb)" >&2; exit 2; }
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >"$SCRATCH/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.05
  done
  [ -e "/tmp/.X11-unix/X$n" ] || { echo "Xvfb did not start" >&2; exit 2; }
  export DISPLAY=":$n"
}

# The timer; a run that fails is reported on its line, and the script goes on.
timed() { "$TIMER" "$@" || true; }

# The data's largest level ("w2.5"), or empty when the data has none.
largest_level() { "$LEVELS" largest 2>/dev/null | cut -d' ' -f1 || true; }

# The generated stress level, written once into the scratch folder.
stress_file() {
  [ -e "$SCRATCH/stress.json" ] || "$LEVELS" stress "$SCRATCH/stress.json"
  echo "$SCRATCH/stress.json"
}

# A fresh data folder for one run of the game: a first launch.
fresh_dir() { mktemp -d "$SCRATCH/run-XXXXXX"; }

gl_renderer() {
  command -v glxinfo >/dev/null && glxinfo -B 2>/dev/null | sed -n 's/^OpenGL renderer string: //p' || echo "unknown (install mesa-utils for glxinfo)"
}
