#!/usr/bin/env bash
# How long a common reader takes over the files Export writes for the largest run
# ("2; 149; 80; 60; 1; 20; 255; 16711680;" on 320 x 240 at 100 %): rsvg-convert over the SVG for
# plotting against rsvg-convert over the plain SVG, whole processes in interleaved rounds, and the
# writers themselves (Google Benchmark: the plot against the plain SVG, in one process).
# Usage: scripts/bench-plot.sh [ROUNDS]   (default 5)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
record='2; 149; 80; 60; 1; 20; 255; 16711680;'

build="$top/build-bench/current"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target orbelin-render bench_plot >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/orbelin-render" -o "$work/plain.svg" "$record"
"$build/tools/orbelin-render" --plot -o "$work/plot.svg" "$record"
"$build/tools/orbelin-render" --size 2000x2000 --scale 700 -o "$work/plain-2000.svg" "$record"
ls -l "$work"/*.svg

echo "== rsvg-convert: the plot SVG (A) against the plain SVG (B)"
farm-bench -n "$rounds" --timeout 600 --vs "rsvg-convert -o $work/b.png $work/plain.svg" -- \
    rsvg-convert -o "$work/a.png" "$work/plot.svg"
echo "== rsvg-convert: the plain SVG of 2000 x 2000 at 700 % (A) against 320 x 240 (B)"
farm-bench -n "$rounds" --timeout 600 --vs "rsvg-convert -o $work/b.png $work/plain.svg" -- \
    rsvg-convert -o "$work/c.png" "$work/plain-2000.svg"

echo "== the writers"
"$build/bench/bench_plot" --benchmark_repetitions="$rounds" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true
