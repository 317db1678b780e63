#!/usr/bin/env bash
# The drawing speed as ratios measured side by side in one sitting, for the largest run
# ("2; 149; 80; 60; 1; 20; 255; 16711680;") at 400 x 400 / 100 % and 2000 x 2000 / 500 %:
# - whole processes, in interleaved rounds: orbelin-render against the cairo reference program and
#   against orbelin-render built from a baseline commit (medians of the rounds);
# - in one process (Google Benchmark, interleaved repetitions): the engine's run against the same run
#   drawn segment by segment through the reference rasteriser;
# - the window's run shown against hidden and hidden against the engine alone, the undo snapshot of a
#   2000 x 2000 canvas, and a slide frame against a raw atomic write of its bytes.
# The whole-process ratios depend on the machine being quiet: run it when nothing else is busy.
# Usage: scripts/bench.sh [ROUNDS]   (default 7; ORBELIN_BASELINE=COMMIT, default the renderer before
# the chain rasteriser)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-7}
baseline=${ORBELIN_BASELINE:-f592aa3}
record='2; 149; 80; 60; 1; 20; 255; 16711680;'

"$top/scripts/install-deps.sh"
# cairo's development files, for the reference program only.
if ! dpkg-query -W -f='${Status}' libcairo2-dev 2>/dev/null | grep -q "install ok installed"; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends libcairo2-dev ||
        { $sudo apt-get update && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends libcairo2-dev; }
fi

build="$top/build-bench"
cmake -S "$top" -B "$build/current" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/current" --target orbelin-render orbelin-cairo-reference bench_engine bench_window \
    bench_document bench_slides >/dev/null

# The baseline renderer, built from its own sources.
rm -rf "$build/baseline-src"
mkdir -p "$build/baseline-src"
git -C "$top" archive "$baseline" | tar -x -C "$build/baseline-src"
cmake -S "$build/baseline-src" -B "$build/baseline" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DORBELIN_BENCHMARKS=OFF >/dev/null
cmake --build "$build/baseline" --target orbelin-render >/dev/null

out=$(mktemp -d "${TMPDIR:-/tmp}/orbelin-bench.XXXXXX")
trap 'rm -rf "$out"' EXIT

# Milliseconds of one run of a command.
elapsed() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

cases=("400 100" "2000 500")
for ((round = 1; round <= rounds; ++round)); do
    for c in "${cases[@]}"; do
        read -r size scale <<<"$c"
        elapsed "$build/current/bench/orbelin-cairo-reference" "$size" "$scale" "$out/cairo.bmp" >>"$out/cairo-$size"
        elapsed "$build/current/tools/orbelin-render" --size "${size}x$size" --scale "$scale" -o "$out/new.bmp" \
            "$record" >>"$out/new-$size"
        elapsed "$build/baseline/tools/orbelin-render" --size "${size}x$size" --scale "$scale" -o "$out/old.bmp" \
            "$record" >>"$out/old-$size"
        cmp -s "$out/new.bmp" "$out/old.bmp" || { echo "The pictures of $size x $size differ from the baseline's" >&2; exit 1; }
    done
done

echo "Whole processes, medians of $rounds interleaved rounds (ms), baseline $baseline:"
printf '%-22s %8s %8s %8s %12s %12s %12s\n' case cairo new baseline new/cairo base/cairo new/base
for c in "${cases[@]}"; do
    read -r size scale <<<"$c"
    cm=$(median "$out/cairo-$size")
    nm=$(median "$out/new-$size")
    om=$(median "$out/old-$size")
    awk -v n="$size x $size / $scale %" -v c="$cm" -v a="$nm" -v o="$om" \
        'BEGIN { printf "%-22s %8.0f %8.0f %8.0f %12.3f %12.3f %12.3f\n", n, c, a, o, a / c, o / c, a / o }'
done

echo
echo "Engine alone in one process, medians of $rounds interleaved repetitions (ms):"
"$build/current/bench/bench_engine" --benchmark_filter='wholeRun' --benchmark_repetitions="$rounds" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.5 2>/dev/null | tee "$out/engine.txt" | grep '_median'
awk '/wholeRun.*_median/ {
        split($1, p, "/"); size = p[3]; bands = p[4]; sub(/_median/, "", bands)
        t[size, bands] = $2
    }
    END {
        n = split("size:400 size:2000", list, " ")
        for (i = 1; i <= n; ++i) {
            s = list[i]
            printf "%-10s one band / reference %.3f   two bands / reference %.3f\n", s,
                t[s, "bands:1"] / t[s, "bands:0"], t[s, "bands:2"] / t[s, "bands:0"]
        }
    }' "$out/engine.txt"

# Google Benchmark's medians of interleaved repetitions, by name.
medians() {
    "$@" --benchmark_repetitions="$rounds" --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true 2>/dev/null | awk '/_median/ { sub(/_median/, "", $1); print $1, $2 }'
}

echo
echo "Window (shown / hidden) and hidden window / engine alone (two bands), medians of $rounds interleaved"
echo "repetitions in one process:"
export QT_QPA_PLATFORM=offscreen
medians "$build/current/bench/bench_window" >"$out/window.txt"
awk '{ t[$1] = $2 }
    END {
        n = split("100:400 500:2000", list, " ")
        for (i = 1; i <= n; ++i) {
            split(list[i], c, ":")
            w = "largestRunInWindow/scale:" c[1] "/size:" c[2]
            e = t["largestRunEngineAlone/scale:" c[1] "/size:" c[2] "/iterations:3"]
            printf "%s x %s / %s %%:   shown/hidden %.3f   hidden/engine %.3f\n", c[2], c[2], c[1],
                t[w "/shown:1/iterations:3"] / t[w "/shown:0/iterations:3"], t[w "/shown:0/iterations:3"] / e
        }
    }' "$out/window.txt"

echo
echo "Slide frame / raw atomic write of its bytes:"
medians "$build/current/bench/bench_slides" >"$out/files.txt"
awk '{ t[$1] = $2 }
    END { printf "slide frame / raw write %.3f\n", t["frame/2000"] / t["bytesOnly/2000"] }' "$out/files.txt"
echo
echo "Changes to one of 20 drawings of the largest run on 2000 x 2000 at 500 % (ms), against drawing them:"
"$build/current/bench/bench_document" --benchmark_format=console 2>/dev/null | grep -E "^(edit|drawFrom|undoRedo|history)"
echo "Load average: $(cut -d' ' -f1-3 /proc/loadavg)"
