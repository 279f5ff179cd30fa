#!/usr/bin/env bash
# randomplay draws its progress bar on a terminal only: under a pseudo
# terminal (script) standard error shows the bar; through a pipe it does not.
# Usage: randomplay_progress.sh MORVANE_CHECK QUEST_DIR
set -euo pipefail
check=$1 quest=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
command="$check randomplay $quest main.txt --runs 50 --max-moves 20 --jobs 1"
script -qec "$command" "$scratch/typescript" > /dev/null || true
if ! grep -q '50/50 games' "$scratch/typescript"; then
    echo "no progress bar on a terminal:" >&2
    cat "$scratch/typescript" >&2
    exit 1
fi
$command > "$scratch/out" 2> "$scratch/err" || true
if grep -q 'games\]\|/50 games' "$scratch/err"; then
    echo "a progress bar in a pipe:" >&2
    cat "$scratch/err" >&2
    exit 1
fi
grep -q 'Played 50 random games' "$scratch/out"
