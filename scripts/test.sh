#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless, then runs each fuzz
# target briefly (ORBELIN_FUZZ_SECONDS, 20 by default; 0 skips them).
# ORBELIN_SANITIZE=1 builds and tests with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
if [ "${ORBELIN_SANITIZE:-0}" = 1 ]; then
    dir="$top/build-asan"
    "$top/scripts/build.sh" "$dir" Debug -DORBELIN_SANITIZE=ON -DORBELIN_BENCHMARKS=OFF
else
    dir="$top/build-test"
    "$top/scripts/build.sh" "$dir" RelWithDebInfo
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure -j2

seconds=${ORBELIN_FUZZ_SECONDS:-20}
if [ "$seconds" != 0 ]; then
    "$top/scripts/fuzz.sh" "$seconds"
fi
