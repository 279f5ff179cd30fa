#!/usr/bin/env bash
# Installs what building, playing and testing need, from Debian's packages.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends \
    cmake make g++ clang libclang-rt-14-dev \
    qt6-base-dev qt6-svg-dev libgl-dev libedit-dev pkg-config \
    libgtest-dev libgmock-dev libbenchmark-dev \
    libgraphviz-dev \
    fonts-dejavu-core \
    desktop-file-utils dpkg-dev file \
    python3-sphinx python3-myst-parser \
    nlohmann-json3-dev neovim \
    xvfb xauth imagemagick xdotool xclip

# The web engine (Debian's emscripten) and its page's browser test: chromium
# driven by chromium-driver through Selenium, and axe-core from npm.
apt-get install -y --no-install-recommends \
    emscripten nodejs npm chromium chromium-driver python3-selenium
(cd "$(dirname "$0")/../tests/web" && npm ci --no-audit --no-fund)
