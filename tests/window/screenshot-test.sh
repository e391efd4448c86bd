#!/bin/sh
# Opens `fieldstrike window --bot` on a virtual X display (Xvfb, with Mesa's software OpenGL),
# takes a screenshot of the main menu and one of the first level, and checks them: not blank,
# the menu's buttons at their rectangles, the level's enemies where the view puts them;
# then closes a running window and checks that the game quit and saved.
# Exit 77 (skipped) when no virtual display can be had.
# usage: screenshot-test.sh FIELDSTRIKE SCREENSHOT_CHECK REPO
set -u
fieldstrike=$1 check=$2 repo=$3

if ! command -v Xvfb >/dev/null 2>&1; then
    "$repo/scripts/ensure-deps.sh" xvfb xauth libgl1-mesa-dri >/dev/null 2>&1 || true
fi
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: no Xvfb (the xvfb package) to open the window on; as root: scripts/ensure-deps.sh window"
    exit 77
fi

work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "SKIP: Xvfb did not start:"
    cat "$work/xvfb.log"
    exit 77
fi
DISPLAY=":$(cat "$work/display")"
LIBGL_ALWAYS_SOFTWARE=1
# Under AddressSanitizer: the OpenGL driver and D-Bus that SDL loads keep memory until the process
# ends, in modules unloaded by the time LeakSanitizer looks, so it cannot tell them from ours;
# leaks are looked for here by the unit tests and scenarios. Every other error still stops us.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
export DISPLAY LIBGL_ALWAYS_SOFTWARE ASAN_OPTIONS

shoot() { # NAME SECONDS
    if ! timeout 120 "$fieldstrike" window --bot --seed 1 --save "$work/$1-save.json" --size 1280x720 \
        --screenshot "$work/$1.png" --after "$2" >"$work/$1.log" 2>&1; then
        echo "FAIL: fieldstrike window for the $1 picture:"
        cat "$work/$1.log"
        exit 1
    fi
    cat "$work/$1.log"
}

status=0
# The bot presses Play at 0.3 s.
shoot menu 0.2
grep -q "screenshot of Mainmenu" "$work/menu.log" || { echo "FAIL: the menu picture is not of the main menu"; status=1; }
"$check" "$work/menu.png" buttons || status=1
# The bot is in the first level by 1.3 s; at 5 s its enemies stand in view.
shoot level 5
grep -q "screenshot of GamePlay" "$work/level.log" || { echo "FAIL: the level picture is not of the level"; status=1; }
"$check" "$work/level.png" enemies || status=1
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
if [ "$status" -ne 0 ] && [ -n "${FS_KEEP_SCREENSHOTS:-}" ]; then
    cp "$work"/*.png "$work"/*.json "$FS_KEEP_SCREENSHOTS"/ && echo "pictures kept in $FS_KEEP_SCREENSHOTS"
fi
exit $status
