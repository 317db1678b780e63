#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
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
