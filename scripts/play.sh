#!/usr/bin/env bash
# Sets up, builds and plays a quest: the bundled example unless a quest
# folder and main file are given. With a display the game opens its window;
# without one it plays in the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target morvane morvane-tty
quest_dir=${1:-examples/lantern}
main_file=${2:-main.txt}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/game/qt/morvane "$quest_dir" "$main_file"
else
    echo "No display found: playing in the terminal (type a command and press Enter)."
    exec build/game/tty/morvane-tty "$quest_dir" "$main_file"
fi
