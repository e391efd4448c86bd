#!/bin/sh
# Runs `fieldstrike window --bot --audio-out` on a virtual X display and checks the sound it
# mixed: the main menu's music stored at 0.25 is a quarter as loud as at 1, in the first level
# every shot the bot fired is heard, starting at the time of the frame that fired it, and a
# device (SDL's disk driver standing in for a sound card) is given the sound too.
# Exit 77 (skipped) when no virtual display can be had.
# usage: sound-test.sh FIELDSTRIKE AUDIO_CHECK REPO
set -u
fieldstrike=$1 check=$2 repo=$3

. "$repo/tests/window/virtual-display.sh"

listen() { # NAME MUSIC_VOLUME SECONDS
    printf '{"version": 1, "ints": {}, "floats": {"music": %s}}\n' "$2" >"$work/$1-save.json"
    if ! timeout 120 "$fieldstrike" window --bot --seed 1 --levels 1 --save "$work/$1-save.json" --size 1280x720 \
        --screenshot "$work/$1.png" --after "$3" --audio-out "$work/$1.wav" >"$work/$1.log" 2>&1; then
        echo "FAIL: fieldstrike window for the $1 sound:"
        cat "$work/$1.log"
        exit 1
    fi
    cat "$work/$1.log"
    grep -q "^sound of .* s: $work/$1.wav" "$work/$1.log" || { echo "FAIL: no sound written for $1"; exit 1; }
}

status=0
# The bot presses Play at 0.3 s: until then the menu's music plays alone.
listen menu-full 1.0 0.25
listen menu-quarter 0.25 0.25
"$check" ratio "$work/menu-full.wav" "$work/menu-quarter.wav" 0.25 0.0 0.25 || status=1

# The bot wins level 1-1, six soldiers among the rocks, in under a minute (seed 1), and plays no
# further. Without music, the gun's reports stand out.
listen level 0.0 66
started=$(sed -n 's/^\[ *\([0-9.]*\) s\] GamePlay: level 1-1$/\1/p' "$work/level.log" | head -n 1)
fired=$(sed -n 's/.*level 1-1 won: .*(\([0-9]*\) shots, .*/\1/p' "$work/level.log" | head -n 1)
if [ -z "$started" ] || [ -z "$fired" ]; then
    echo "FAIL: the bot did not play and win level 1-1 in the window"
    status=1
else
    "$check" shots "$work/level.wav" "$fired" "$started" || status=1
fi

# Where SDL finds a device, the window plays to it and says nothing of running silent.
if ! SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/device.raw" timeout 120 "$fieldstrike" window --bot --seed 1 \
    --save "$work/device-save.json" --screenshot "$work/device.png" --after 1 >"$work/device.log" 2>&1; then
    echo "FAIL: fieldstrike window with a device:"
    cat "$work/device.log"
    exit 1
fi
if grep -q "no sound device" "$work/device.log"; then
    echo "FAIL: the window found no device in SDL's disk driver:"
    cat "$work/device.log"
    status=1
else
    "$check" heard "$work/device.raw" || status=1
fi
exit $status
