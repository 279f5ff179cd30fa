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

# The studio's code editor; translations (gettext's PO library and its tools);
# the package's own checks (lintian, AppStream); git, where a quest's history is read;
# ICU, where the web page's language choice finds each language's own name.
apt-get install -y --no-install-recommends \
    libqscintilla2-qt6-dev libgettextpo-dev gettext lintian appstream git libicu-dev

# The web engine (Debian's emscripten) and its page's browser test: chromium
# driven by chromium-driver through Selenium, and axe-core from npm.
apt-get install -y --no-install-recommends \
    emscripten chromium chromium-driver python3-selenium
# Node.js comes with these machines, npm with it; Debian's npm conflicts with
# that Node.js, so it is installed only where no npm is there yet.
command -v npm >/dev/null || apt-get install -y --no-install-recommends nodejs npm
(cd "$(dirname "$0")/../tests/web" && npm ci --no-audit --no-fund)
