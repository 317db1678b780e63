#!/usr/bin/env bash
# Installs what is missing, builds Orbelin (Release) and installs it into a prefix as a desktop
# application: scripts/install.sh [PREFIX]   (default ~/.local; a system prefix such as /usr/local
# needs root for the last step). The program, orbelin-render and the metafile helper go to
# PREFIX/bin, the menu entry, metainfo, icons and starter examples to PREFIX/share.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$HOME/.local}
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build" --target orbelin orbelin-metafile orbelin-render orbelin_icons orbelin_starter_examples
cmake --install "$top/build" --prefix "$prefix"
# Menus and icon caches pick the new entry up at once where the desktop keeps such caches.
if command -v update-desktop-database >/dev/null 2>&1; then
    update-desktop-database -q "$prefix/share/applications" || true
fi
if command -v gtk-update-icon-cache >/dev/null 2>&1 && [ -f "$prefix/share/icons/hicolor/index.theme" ]; then
    gtk-update-icon-cache -q -t "$prefix/share/icons/hicolor" || true
fi
echo "Installed into $prefix; start it from the desktop's menu or with $prefix/bin/orbelin"
