#!/bin/sh
# Opens `fieldstrike window --bot` on a virtual X display (Xvfb, with Mesa's software OpenGL),
# takes screenshots of the main menu, the first level (standing, through the scope, firing), a
# fallen soldier among the scenery (a small scene of its own), air combat and free play, and
# checks them: not blank, no picture drawn without art, the menu's buttons at their rectangles,
# the level's enemies where the view puts them, air combat's enemies listed with their
# size; then closes a running window and checks that the game quit and saved. The pictures and
# their maps are kept in PICTURES for a person to look at.
# Exit 77 (skipped) when no virtual display can be had.
# usage: screenshot-test.sh FIELDSTRIKE SCREENSHOT_CHECK REPO PICTURES
set -u
fieldstrike=$1 check=$2 repo=$3 pictures=$4

. "$repo/tests/window/virtual-display.sh"

shoot() { # NAME SECONDS [OPTIONS]
    name=$1 after=$2
    shift 2
    if ! timeout 120 "$fieldstrike" window --seed 1 --save "$work/$name-save.json" --size 1280x720 \
        --screenshot "$work/$name.png" --after "$after" "$@" >"$work/$name.log" 2>&1; then
        echo "FAIL: fieldstrike window for the $name picture:"
        cat "$work/$name.log"
        exit 1
    fi
    cat "$work/$name.log"
}

status=0
# The bot presses Play at 0.3 s.
shoot menu 0.2 --bot
grep -q "screenshot of Mainmenu" "$work/menu.log" || { echo "FAIL: the menu picture is not of the main menu"; status=1; }
"$check" "$work/menu.png" buttons || status=1
# The bot is in the first level by 3.5 s; at 5.5 s its enemies stand in view. The rig zooms in
# for one picture and fires for another (its muzzle flash shows for a few frames).
for shot in "level 5.5" "level-zoomed 5.5 --scoped" "level-firing 5.5 --firing"; do
    # shellcheck disable=SC2086
    shoot $shot --bot
    name=${shot%% *}
    grep -q "screenshot of GamePlay" "$work/$name.log" || { echo "FAIL: the $name picture is not of the level"; status=1; }
    [ "$name" = level-zoomed ] && what=look || what=enemies
    "$check" "$work/$name.png" $what || status=1
done
# A soldier lying dead beside one standing and an officer, among sandbags, a rock, a tree, a flag
# and a house: each where the view puts it, the dead one too.
shoot fallen 0.5 --scenes "$repo/tests/window/fallen"
"$check" "$work/fallen.png" enemies || status=1
shoot air-combat 8 --bot --mode air-combat
grep -q "screenshot of AirCombat" "$work/air-combat.log" || { echo "FAIL: the air combat picture is not of it"; status=1; }
"$check" "$work/air-combat.png" listed || status=1
shoot free-play 8 --bot --mode free-play
grep -q "screenshot of FreePlay" "$work/free-play.log" || { echo "FAIL: the free play picture is not of it"; status=1; }
"$check" "$work/free-play.png" look || status=1
mkdir -p "$pictures" && cp "$work"/*.png "$work"/*.png.json "$pictures"/ && echo "pictures kept in $pictures"
# Closing the window (SDL turns a TERM into the window's close) quits the game and saves it.
"$fieldstrike" window --bot --seed 1 --save "$work/close-save.json" >"$work/close.log" 2>&1 &
game=$!
sleep 3
kill -TERM "$game" 2>/dev/null
if ! wait "$game"; then
    echo "FAIL: fieldstrike window did not quit cleanly when closed:"
    cat "$work/close.log"
    status=1
elif ! grep -q "progress saved in" "$work/close.log" || ! grep -q '"ints"' "$work/close-save.json"; then
    echo "FAIL: closing the window did not save the game:"
    cat "$work/close.log"
    status=1
fi
exit $status
