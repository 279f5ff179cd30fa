#!/usr/bin/env bash
# Follows the manual's tutorial with the real programs on a virtual screen
# (Xvfb), clicking and typing as an author would, and keeps what it makes:
#   docs/images/tutorial-*.png   the windows, as the tutorial shows them;
#   docs/images/garden-map.png   the map that `morvane-check map` draws;
#   examples/garden/             the finished quest (main.txt written by
#                                hedrell, rooms.txt pasted from vistrel's
#                                blocks, the steps added as the tutorial says).
# Run it again after changing a window or the tutorial; `git diff` then shows
# what changed.
# Usage: scripts/docs-screenshots.sh [BUILD_DIR]   (default: build)
# Needs: xvfb, xdotool, xclip, imagemagick (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${1:-build}" && pwd)
images=$root/docs/images
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done

# The window whose title is exactly $1, once it is shown.
window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1) && [[ -n $id ]] &&
            { echo "$id"; return; }
        sleep 0.1
    done
    import -window root "$work/missing-window.png" 2> /dev/null && cp "$work/missing-window.png" /tmp/
    echo "no window \"$1\" appeared (the screen: /tmp/missing-window.png)" >&2
    return 1
}
# Positions are the windows' own, in twips: 15 twips to a pixel.
click() { xdotool mousemove --window "$1" $(($2 / 15)) $(($3 / 15)) click 1; sleep 0.2; }
# Replaces the text of the box at that place.
fill() {
    click "$1" "$2" "$3"
    xdotool key --clearmodifiers ctrl+a BackSpace
    [[ -z $4 ]] || xdotool type --delay 5 -- "$4"
    sleep 0.1
}
# Answers the input box titled $1 with $2.
answer() {
    local box
    box=$(window "$1")
    xdotool windowfocus --sync "$box"
    xdotool type --delay 5 -- "$2"
    xdotool key Return
    sleep 0.3
}
# Presses Return in the message box titled $1.
confirm() {
    local box
    box=$(window "$1")
    xdotool windowfocus --sync "$box"
    xdotool key Return
    sleep 0.3
}
shot() { sleep 0.4; import -window "$1" "$images/$2"; }

mkdir "$work/garden"
cd "$work/garden"

# 1. hedrell: the main file.
"$build/mainfile_editor/qt/hedrell" &
pid=$!
hedrell=$(window "Morvane:Main File Editor")
fill "$hedrell" 1500 240 main.txt
click "$hedrell" 5100 240         # Change
click "$hedrell" 2800 660         # Make Preset
header=(  # box places inside the Header frame, which stands at 0,1920
    "720 240 The Garden Gate" "3360 240 Robin" "840 600 1" "2640 600 score"
    "4200 600 score" "720 960 10" "2040 960 Find the key and open the garden gate.")
for entry in "${header[@]}"; do
    read -r x y text <<< "$entry"
    fill "$hedrell" $((x + 60)) $((1920 + y + 140)) "$text"
done
shot "$hedrell" tutorial-hedrell.png
click "$hedrell" 2800 $((1920 + 1320 + 120))   # the Header frame's Change
click "$hedrell" 2800 1140        # Add Resourse File
answer ResFile rooms.txt
for variable in "key 0" "score 0"; do
    read -r name value <<< "$variable"
    click "$hedrell" 2800 1620    # Add Variable
    answer Variable "$name"
    answer Variable "$value"
done
kill "$pid"   # every change is written already
wait "$pid" 2> /dev/null || true

# 2. vistrel: one block for each location, pasted into rooms.txt.
"$build/location_editor/qt/vistrel" &
pid=$!
vistrel=$(window "LOC Constructor")
exit_place() {  # the twips of an exit box in the Compass frame at 2880,480
    case $1 in
        N) echo $((2880 + 1080 + 400)) $((480 + 240 + 140)) ;;
        S) echo $((2880 + 1080 + 400)) $((480 + 1440 + 140)) ;;
    esac
}
add_text() {  # condition, text
    click "$vistrel" 1380 780
    local dialog
    dialog=$(window "Text Constructor")
    fill "$dialog" 900 260 "$2"
    fill "$dialog" 2500 260 "$1"
    [[ -n ${3:-} ]] && shot "$dialog" "$3"
    click "$dialog" 2500 2880     # Ok
}
add_action() {  # condition, name
    click "$vistrel" 1380 1500
    local dialog
    dialog=$(window "Actions")
    fill "$dialog" 3000 260 "$2"
    fill "$dialog" 3000 620 "$1"
    click "$dialog" 3500 1020     # OK
}
location() {  # number, title, exits as "N=2 S=1", then texts and actions by the caller
    fill "$vistrel" 1500 260 "$1"
    fill "$vistrel" 4400 260 "$2"
    click "$vistrel" $((2880 + 1500)) $((480 + 960))   # the "0" button
    local exit
    for exit in $3; do
        # shellcheck disable=SC2046
        fill "$vistrel" $(exit_place "${exit%%=*}") "${exit#*=}"
    done
}
copy_block() {
    [[ -n ${1:-} ]] && shot "$vistrel" "$1"
    click "$vistrel" 2100 2100        # OK: the block goes to the clipboard
    confirm VISTREL                   # "All OK"
    xclip -o -selection clipboard >> rooms.txt
    printf '\r\n' >> rooms.txt
}

location 1 Garden "N=2"
add_text "" "An overgrown garden behind a high wall. A shed stands to the north./"
add_text "" "The gate in the wall is locked." tutorial-vistrel-text.png
add_action "key=1" "Unlock the gate"
copy_block tutorial-vistrel.png

location 2 Shed "S=1"
add_text "" "A dusty shed full of broken pots./"
add_text "key=0" "A rusty key hangs on a nail."
add_action "key=0" "Take the key"
copy_block

location 10 "Rusty key" "S=1"
add_text "" "A big rusty key. It looks as if it fits a gate."
add_action "" "Put it away"
copy_block
kill "$pid"
wait "$pid" 2> /dev/null || true

# 3. The steps, typed into rooms.txt with a text editor (here: sed), under
# the action headers that vistrel wrote.
steps() {  # header, then the lines behind it
    local section=$1 lines
    shift
    lines=$(printf '%s\\r\\n' "$@")
    sed -i "s/^$section\\r\$/&\\n${lines%\\r\\n}\\r/" rooms.txt
}
steps '<ACT_ 1_ 1>' 'Steps= 4' 'S 1=R10' 'S 2=#score+10' \
    'S 3=MThe key turns with a screech, and the gate swings open.' 'S 4=W'
# shellcheck disable=SC2016  # "$key" is a step, not a shell variable
steps '<ACT_ 2_ 1>' 'Steps= 2' 'S 1=*10' 'S 2=$key=1'
steps '<ACT_ 10_ 1>' 'Steps= 1' 'S 1=P'

# 4. The checker and the map.
"$build/check/morvane-check" lint . main.txt
"$build/check/morvane-check" map . main.txt -o "$images/garden-map.png"

# 5. Playing: the menu, New Game, and the key in the backpack.
"$build/game/qt/morvane" . main.txt &
pid=$!
menu=$(window "Main Menu")
shot "$menu" tutorial-menu.png
click "$menu" 1000 300            # New Game
play=$(window Garden)
shot "$play" tutorial-play.png
click "$play" 4327 247            # N
click "$play" 740 2640            # the first action ...
click "$play" 3120 2700           # ... and Do It: the key goes into the backpack
shot "$play" tutorial-play-shed.png
kill "$pid"
wait "$pid" 2> /dev/null || true

# The finished quest, beside the other example, for the tests to replay.
mkdir -p "$root/examples/garden"
cp main.txt rooms.txt "$root/examples/garden/"
echo "screenshots in docs/images, the quest in examples/garden"
