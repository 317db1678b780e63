#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) in build-fuzz and runs each for the given
# number of seconds: scripts/fuzz.sh SECONDS [TARGET...]. Each starts from its checked-in seed
# corpus (fuzz/corpus/NAME, and the defects' reproducers for the picture reader); new inputs go to
# build-fuzz/corpus/NAME, reports (crashes, hangs, broken properties) to build-fuzz/reports/NAME.
# Ends with a line per target: executions, coverage and reports; fails when any target reported.
# ORBELIN_FUZZ_BUILD names another build folder (to run a long session beside the tests).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_records fuzz_examples fuzz_picture fuzz_render_options fuzz_design)

"$top/scripts/install-deps.sh" --fuzz
dir="${ORBELIN_FUZZ_BUILD:-$top/build-fuzz}"
CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORBELIN_FUZZ=ON -DORBELIN_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
# Qt and the system's libraries keep some memory to the end on purpose; leaks are not reported.
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
summary=()
for t in "${targets[@]}"; do
    name=${t#fuzz_}
    work="$dir/corpus/$name"
    reports="$dir/reports/$name"
    mkdir -p "$work" "$reports"
    seeds=("$top/fuzz/corpus/$name")
    [ "$name" = picture ] && seeds+=("$top/tests/photos/regressions")
    log="$dir/reports/$name.log"
    echo "== $t for $seconds s"
    status=0
    "$dir/fuzz/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$reports/" "$work" "${seeds[@]}" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    # Slow inputs (over 10 s) are noted, not failures: a metafile library that slow is stopped by the
    # program's helper, and the picture target stops it the same way.
    found=$(find "$reports" -type f ! -name 'slow-unit-*' | wc -l)
    slow=$(find "$reports" -type f -name 'slow-unit-*' | wc -l)
    if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
        failed=1
        tail -40 "$log" >&2
    fi
    summary+=("$t: ${runs:-0} executions, coverage ${cov:-0} edges (${ft:-0} features), $found reports, $slow slow inputs, status $status")
done
printf '%s\n' "${summary[@]}"
exit $failed
