#!/usr/bin/env bash
# Checks one example quest of the manual, as the page that shows it says:
#  - `morvane-check lint` prints exactly expected-lint.txt beside the quest
#    (no such file: it finds nothing), and exits 1 exactly when that holds an
#    error;
#  - when expected-explore.txt is there, `morvane-check explore` reports
#    exactly that, but for its first line (the time it took), and exits 1
#    exactly when that holds an error;
#  - when expected-randomplay.txt is there, `morvane-check randomplay` with
#    --runs 200 --seed 1 reports exactly that but for its first line (the
#    time it took), and exits 1 exactly when that holds an error;
#  - when expected-upgrade.txt is there, `morvane-check upgrade old .`
#    (the folder old/ beside the quest is its older version) reports exactly
#    that, and exits 1 exactly when that holds an error;
#  - when expected-coverage.txt is there, `morvane-check coverage` of all
#    the walkthroughs together prints exactly that;
#  - every walkthrough*.txt replays with `morvane-tty --check` (a walkthrough
#    that needs particular dice carries its line "seed N");
#  - every translation translations/LANG.po is complete by
#    `morvane-check translate check`, and translations/walkthrough-LANG.txt
#    replays with `morvane-tty --lang LANG --check`.
# It works on a copy, since it writes the programs' output beside the quest.
# The expected-*.txt of an installed example stand apart, in EXPECTATIONS_DIR,
# so that they are not installed with it.
# Usage: check_example.sh EXAMPLE_DIR MORVANE_CHECK MORVANE_TTY SCRATCH_DIR [EXPECTATIONS_DIR]
set -euo pipefail
example=$1 check=$2 tty=$3 scratch=$4 expectations=${5:-}

rm -rf "$scratch"
mkdir -p "$scratch"
cp -R "$example"/. "$scratch"/
if [[ -n $expectations && -d $expectations ]]; then
    cp "$expectations"/expected-*.txt "$scratch"/
fi
cd "$scratch"

expected=/dev/null
[[ -f expected-lint.txt ]] && expected="expected-lint.txt"
status=0
"$check" lint . main.txt > lint-output.txt 2> lint-summary.txt || status=$?
if ! diff -u "$expected" lint-output.txt; then
    echo "$example: lint does not find what the manual says (above: - the manual, + lint)" >&2
    exit 1
fi
want_status=0
grep -q ': error: ' "$expected" && want_status=1
if [[ $status -ne $want_status ]]; then
    echo "$example: lint ended with status $status, not $want_status" >&2
    cat lint-summary.txt >&2
    exit 1
fi

if [[ -f expected-explore.txt ]]; then
    status=0
    "$check" explore . main.txt > explore-output.txt 2> explore-summary.txt || status=$?
    if ! diff -u <(tail -n +2 expected-explore.txt) <(tail -n +2 explore-output.txt); then
        echo "$example: explore does not report what the manual says (- the manual, + explore)" >&2
        exit 1
    fi
    want_status=0
    grep -q ': error: ' expected-explore.txt && want_status=1
    if [[ $status -ne $want_status ]]; then
        echo "$example: explore ended with status $status, not $want_status" >&2
        exit 1
    fi
fi

# Runs "$@", compares its output from line FIRST on with EXPECTED, and its
# exit status with the one the expected findings call for.
check_report() {
    local name=$1 expected=$2 first=$3
    shift 3
    local status=0
    "$@" > "$name-output.txt" 2> "$name-summary.txt" || status=$?
    if ! diff -u <(tail -n +"$first" "$expected") <(tail -n +"$first" "$name-output.txt"); then
        echo "$example: $name does not report what the manual says (- the manual, + $name)" >&2
        exit 1
    fi
    local want_status=0
    grep -q ': error: ' "$expected" && want_status=1
    if [[ $status -ne $want_status ]]; then
        echo "$example: $name ended with status $status, not $want_status" >&2
        cat "$name-summary.txt" >&2
        exit 1
    fi
}

if [[ -f expected-randomplay.txt ]]; then
    check_report randomplay expected-randomplay.txt 2 \
        "$check" randomplay . main.txt --runs 200 --seed 1 --jobs 2
fi
if [[ -f expected-upgrade.txt ]]; then
    check_report upgrade expected-upgrade.txt 1 "$check" upgrade old . main.txt
fi

shopt -s nullglob
if [[ -f expected-coverage.txt ]]; then
    walkthroughs=(walkthrough*.txt)
    "$check" coverage . main.txt "${walkthroughs[@]}" \
        > coverage-output.txt 2> coverage-summary.txt || true
    if ! diff -u expected-coverage.txt coverage-output.txt; then
        echo "$example: coverage does not report what the manual says (- the manual, + coverage)" >&2
        exit 1
    fi
fi

for walkthrough in walkthrough*.txt; do
    if ! "$tty" --check "$walkthrough" . main.txt > "$walkthrough.log" 2>&1; then
        echo "$example: $walkthrough does not replay:" >&2
        tail -n 30 "$walkthrough.log" >&2
        exit 1
    fi
done
for catalog in translations/*.po; do
    language=$(basename "$catalog" .po)
    if ! "$check" translate check . main.txt "$catalog" > "$catalog.check" 2>&1 ||
        [[ $(grep -c ': warning: \|: error: ' "$catalog.check") -ne 0 ]]; then
        echo "$example: the translation $catalog is not complete:" >&2
        cat "$catalog.check" >&2
        exit 1
    fi
    walkthrough=translations/walkthrough-$language.txt
    [[ -f $walkthrough ]] || continue
    if ! "$tty" --lang "$language" --check "$walkthrough" . main.txt \
        > "$walkthrough.log" 2>&1; then
        echo "$example: $walkthrough does not replay in $language:" >&2
        tail -n 30 "$walkthrough.log" >&2
        exit 1
    fi
done
echo "$example: lint as stated, walkthroughs replayed"
