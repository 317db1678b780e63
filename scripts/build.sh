#!/usr/bin/env bash
# Configures and builds into the given folder: scripts/build.sh BUILD_DIR BUILD_TYPE [cmake options...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; type=$2; shift 2
# ccache, when present, keeps rebuilds of an unchanged file cheap.
launcher=()
if command -v ccache >/dev/null 2>&1; then
    # Paths relative to the checkout's parent, so that other checkouts (worktrees) share the cache.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$top")}"
    export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir"
