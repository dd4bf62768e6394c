#!/usr/bin/env bash
# Every whole-process figure, then the in-process benches (bench/README.md).
set -euo pipefail
here="$(dirname "$0")"
BUILD="${BUILD:-$(cd "$here/../.." && pwd)/build}"
for s in startup memory size solver; do
  echo "== $s"
  "$here/$s.sh"
done
