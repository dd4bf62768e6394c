#!/usr/bin/env bash
# Size of the built game with its data: the program, the synthesised sounds
# beside it and data/. Target: < 20 MB. The program is also shown stripped
# of its debug information (the default build keeps it).
source "$(dirname "$0")/common.sh"
bytes() { du -sb "$@" | awk '{s += $1} END {print s}'; }
mb() { awk -v b="$1" 'BEGIN {printf "%.2f MB", b / 1e6}'; }
program=$(bytes "$GAME")
cp "$GAME" "$SCRATCH/voxelle.stripped" && strip "$SCRATCH/voxelle.stripped"
stripped=$(bytes "$SCRATCH/voxelle.stripped")
sounds=0
[ -d "$BUILD/sounds" ] && sounds=$(bytes "$BUILD/sounds")
data=$(bytes "$VOXELLE_BENCH_DATA")
echo "program $(mb "$program") (stripped $(mb "$stripped")), sounds $(mb "$sounds"), data $(mb "$data")"
echo "game with its data: $(mb $((program + sounds + data))) (stripped: $(mb $((stripped + sounds + data))))"
