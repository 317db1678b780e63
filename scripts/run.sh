#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) with what it needs beside it (the metafile
# helper and the starter examples library), and starts it; arguments go to the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build" --target orbelin orbelin-metafile
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Orbelin needs a graphical display and none was found; run it from a desktop session, or under a virtual one with: xvfb-run -a scripts/run.sh" >&2
    exit 1
fi
exec "$top/build/orbelin" "$@"
