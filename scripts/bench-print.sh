#!/usr/bin/env bash
# The print-ready export against cairo, side by side in one sitting: an anti-aliased 4000 x 4000 PNG
# of the largest run ("2; 149; 80; 60; 1; 20; 255; 16711680;" on a 2000 x 2000 canvas at 500 %,
# scaled to fit) made by orbelin-render (4 x 4 samples a pixel) and by the cairo reference (cairo's
# own anti-aliasing of the same points), in interleaved rounds. Prints the medians, their ratio
# (goal: at most 0.5) and the renderer's peak memory against the output image's 64 000 000 bytes
# (goal: at most 1.3 x). Run it when the machine is quiet.
# Usage: scripts/bench-print.sh [ROUNDS]   (default 5)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
record='2; 149; 80; 60; 1; 20; 255; 16711680;'

"$top/scripts/install-deps.sh"
if ! dpkg-query -W -f='${Status}' libcairo2-dev 2>/dev/null | grep -q "install ok installed"; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends libcairo2-dev time ||
        { $sudo apt-get update && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends libcairo2-dev time; }
fi
build="${ORBELIN_BENCH_BUILD:-$top/build-bench/current}"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target orbelin-render orbelin-cairo-reference >/dev/null

out=$(mktemp -d "${TMPDIR:-/tmp}/orbelin-bench-print.XXXXXX")
trap 'rm -rf "$out"' EXIT

# Milliseconds and peak resident kilobytes of one run, on one line.
measure() {
    local start end kb
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$out/rss" "$@" >/dev/null
    end=$(date +%s%N)
    kb=$(tail -1 "$out/rss")
    echo "$(((end - start) / 1000000)) $kb"
}
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for ((round = 1; round <= rounds; ++round)); do
    measure "$build/bench/orbelin-cairo-reference" --antialias 2000 500 4000 "$out/cairo.png" >>"$out/cairo"
    measure "$build/tools/orbelin-render" --size 2000x2000 --scale 500 --dpi 192 --antialias 4 -o "$out/new.png" \
        "$record" >>"$out/new"
    # The same process drawing nothing at that size: what the program holds before any picture.
    measure "$build/tools/orbelin-render" --size 1x1 -o "$out/empty.png" "$record" >>"$out/empty"
done
cut -d' ' -f1 "$out/cairo" >"$out/cairo-ms"
cut -d' ' -f1 "$out/new" >"$out/new-ms"
cut -d' ' -f2 "$out/cairo" >"$out/cairo-kb"
cut -d' ' -f2 "$out/new" >"$out/new-kb"
cut -d' ' -f2 "$out/empty" >"$out/empty-kb"
c=$(median "$out/cairo-ms")
n=$(median "$out/new-ms")
ck=$(median "$out/cairo-kb")
nk=$(median "$out/new-kb")
ek=$(median "$out/empty-kb")
echo "Anti-aliased 4000 x 4000 PNG of the largest run, medians of $rounds interleaved rounds:"
awk -v c="$c" -v n="$n" -v ck="$ck" -v nk="$nk" -v ek="$ek" 'BEGIN {
    image = 4000 * 4000 * 4
    printf "time: cairo %d ms, orbelin-render %d ms, ratio %.3f (goal <= 0.5)\n", c, n, n / c
    printf "peak resident: orbelin-render %.1f MB = %.3f x the output image (goal <= 1.3); of it %.1f MB held by\n", nk * 1024 / 1e6, nk * 1024 / image, ek * 1024 / 1e6
    printf "the process before any picture, so the picture work itself needs %.3f x; cairo %.1f MB = %.3f x\n", (nk - ek) * 1024 / image, ck * 1024 / 1e6, ck * 1024 / image
}'
echo "Load average: $(cut -d' ' -f1-3 /proc/loadavg)"
