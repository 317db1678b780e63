#!/usr/bin/env bash
# Installs the Debian packages the build needs, skipping those already present.
# scripts/install-deps.sh --fuzz adds what the fuzz targets need (clang, libFuzzer and the
# sanitizer runtimes).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config ccache
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-image-formats-plugins
    libwmf-dev libemf2svg-dev libgif-dev libseccomp-dev zlib1g-dev libpng-dev
    librsvg2-bin libxml2-utils
    fonts-urw-base35
    libbenchmark-dev
    fonts-dejavu-core
    python3 xvfb openbox xdotool x11-utils x11-apps
    desktop-file-utils appstream
)
if [ "${1:-}" = --fuzz ]; then
    packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        sudo="sudo"
    else
        echo "These packages are missing and installing them needs root: ${missing[*]}" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
