#!/usr/bin/env bash
# Follows the studio chapter's tutorial in the real studio on a virtual
# screen (Xvfb): an empty folder, New Quest, the Main File and Location
# forms, the Structure menu's keys, then a walkthrough recorded in the Play
# pane. It checks that the recording replays in the terminal game and keeps
# the pictures the manual shows:
#   docs/images/studio-tutorial-walkthrough.png  the quest after its recording;
#   docs/images/studio-lantern-{light,dark}.png   the example quest open.
# The places clicked are those of the window's first layout (1360x860 on a
# 1400x1000 screen); run it again after moving a control, and `git diff`
# shows what changed.
# Usage: scripts/studio-screenshots.sh [BUILD_DIR]   (default: build)
# Needs: xvfb, xdotool, imagemagick (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${1:-build}" && pwd)
images=$root/docs/images
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1400x1000x24 -nolisten tcp &
export DISPLAY=$display QT_QPA_PLATFORM=xcb HOME=$work/home
mkdir -p "$HOME" "$work/garden"
for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done

studio() {
    "$build/studio/qt/morvane-studio" "$@" &
    for _ in $(seq 100); do
        studio_window=$(xdotool search --onlyvisible --name 'Morvane Studio$' 2>/dev/null | head -n 1) &&
            [[ -n $studio_window ]] && { sleep 1; return; }
        sleep 0.1
    done
    echo "the studio's window did not appear" >&2
    return 1
}
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.4; }
double_click() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1; sleep 0.4; }
type_text() { xdotool type --delay 15 -- "$1"; sleep 0.2; }
key() { xdotool key "$@"; sleep 0.4; }
# Replaces the text of the box at that place, once the form has caught up
# with the last edit (it is drawn again a moment after each).
fill() { sleep 1; click "$1" "$2"; key ctrl+a BackSpace; type_text "$3"; key Tab; }
# Answers the input box that the last key or click opened.
answer() { sleep 0.6; type_text "$1"; key Return; sleep 0.6; }
# The cursor into the last section of the file on show.
to_the_end() { click 649 248; key ctrl+End; }
# Types a step into the Location form's step box and adds it.
add_step() { click 1082 531; type_text "$1"; click 1309 531; }
shot() { sleep 1; import -window "$studio_window" "$images/$1"; }

studio
# 1. File, New Quest: the folder, then the quest's name.
click 22 9
click 71 29
answer "$work/garden"
answer "The Garden"
# 2. The Main File form: two variables and the header.
click 106 592
for name in key score; do
    click 81 559
    type_text "$name"
    click 281 559
done
fill 203 85 "Robin"
fill 203 114 1
fill 203 142 score
fill 203 170 score
fill 203 198 10
fill 203 226 "Find the key and open the garden gate."
# 3. Location 1 in the Outline, the Location form beside the play pane.
click 34 592
click 95 103
click 1114 592
fill 1147 77 Garden
double_click 1185 232
type_text "You stand in a walled garden. An iron gate leads out."
key Return
# 4. The action that wins.
to_the_end
key ctrl+alt+a
answer "Unlock the gate"
double_click 941 340
type_text "key=1"
key Return
click 1028 340
for step in R3 '#score+10' 'MThe key turns. The gate swings open.' W; do add_step "$step"; done
# 5. The shed, with the key.
to_the_end
key ctrl+alt+l
answer Shed
key ctrl+alt+t
answer "A dusty garden shed."
key ctrl+alt+t
answer "A rusty key hangs on a nail."
double_click 963 261
type_text "key=0"
key Return
to_the_end
key ctrl+alt+a
answer "Take the key"
double_click 941 340
type_text "key=0"
key Return
click 1028 340
for step in '*3' '$key=1'; do add_step "$step"; done
fill 1120 161 1
# 6. The key's own page, then the way from the garden to the shed.
to_the_end
key ctrl+alt+l
answer "Rusty key"
key ctrl+alt+t
answer "An old iron key, orange with rust."
key ctrl+alt+a
answer "Put it away"
click 1028 340
add_step P
fill 1120 161 1
click 95 103
fill 1120 105 2
# 7. Save All, then a recording played in the Play pane.
key ctrl+shift+s
click 199 818 # Walkthroughs
click 48 650  # Record
click 924 592 # Play
click 948 57  # New Game
click 1218 110
click 1006 360
click 1137 364
click 1218 159
click 1006 360
click 1137 364
# The two messages the replay must see, then Stop.
click 292 668
click 292 682
click 134 650
sleep 3
"$build/game/tty/morvane-tty" --check "$work/garden/walkthrough.txt" "$work/garden" main.txt \
    > /dev/null
shot studio-tutorial-walkthrough.png
kill %2
wait %2 2> /dev/null || true

# The example quest, light and dark.
studio "$root/examples/lantern" main.txt
shot studio-lantern-light.png
click 649 248 # the keys go where the pointer is
key ctrl+alt+d
shot studio-lantern-dark.png
key ctrl+alt+d
echo "pictures written to $images"
