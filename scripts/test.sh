#!/usr/bin/env bash
# Sets up, builds and runs every test: the fuzz targets for a fixed number of
# runs (clang), the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and in the normal build the game's tests once
# without the quest index (MORVANE_QUEST_INDEX=off: every lookup reads its
# file afresh), once with the index but without its change watch
# (MORVANE_QUEST_WATCH=off: every file checked with stat at every command)
# and then the whole suite, whose CTest summary closes the output. The normal build also has its desktop entries validated and its
# Debian package built, and
# its manual built with every Sphinx warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DMORVANE_FUZZ=ON -DMORVANE_WITH_QT=OFF -DMORVANE_WITH_TESTS=OFF -DMORVANE_WITH_BENCH=OFF \
    -DMORVANE_WITH_DOCS=OFF
cmake --build build-fuzz -j"$jobs"
ctest --test-dir build-fuzz --output-on-failure

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON -DMORVANE_WITH_BENCH=OFF \
    -DMORVANE_WITH_DOCS=OFF
cmake --build build-asan -j"$jobs"
# Memory that fontconfig keeps for the life of the process (Graphviz measures
# label text through it) is not the project's leak to report.
LSAN_OPTIONS=suppressions="$PWD/tests/lsan_third_party.supp" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_WITH_DOCS=ON
cmake --build build -j"$jobs"
cmake --build build --target docs
desktop-file-validate data/applications/*.desktop
(cd build && cpack -G DEB -B package)
MORVANE_QUEST_INDEX=off ctest --test-dir build --output-on-failure -j"$jobs" -L 'game|tty'
MORVANE_QUEST_WATCH=off ctest --test-dir build --output-on-failure -j"$jobs" -L 'game|tty|shared'
ctest --test-dir build --output-on-failure -j"$jobs"
