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
    nlohmann-json3-dev neovim
