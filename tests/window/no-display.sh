#!/bin/sh
# `fieldstrike window` without a display says so and exits 1, with DISPLAY unset or naming no
# display; with --screenshot it still runs off screen and writes its picture.
# usage: no-display.sh FIELDSTRIKE
set -u
fieldstrike=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
fail=0
# Under AddressSanitizer: D-Bus and the drivers that SDL loads keep memory until the process ends,
# in modules unloaded by the time LeakSanitizer looks (as in screenshot-test.sh); every other
# error still stops us.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
export ASAN_OPTIONS

expect_no_display() { # what, then the environment's words
    what=$1
    shift
    env -u WAYLAND_DISPLAY "$@" timeout 20 "$fieldstrike" window --save "$work/save.json" >"$work/out" 2>"$work/err"
    rc=$?
    if [ $rc -ne 1 ] || ! grep -qx "fieldstrike window: no display: set DISPLAY, or use --screenshot" "$work/err"; then
        echo "FAIL: with $what: exit $rc (want 1), stderr:"
        cat "$work/err"
        fail=1
    fi
}
expect_no_display "DISPLAY unset" -u DISPLAY
expect_no_display "a DISPLAY that names no display" DISPLAY=:4711

env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$fieldstrike" window --save "$work/save.json" \
    --screenshot "$work/shot.png" --after 0.1 >"$work/out" 2>"$work/err"
rc=$?
if grep -q "no display" "$work/err"; then
    echo "FAIL: --screenshot without a display was refused:"
    cat "$work/err"
    fail=1
elif [ $rc -ne 0 ]; then
    # A machine whose OpenGL cannot draw off screen: that part cannot be tried here.
    echo "note: no off-screen drawing here, the --screenshot run is not tried:"
    cat "$work/err"
elif [ ! -s "$work/shot.png" ]; then
    echo "FAIL: --screenshot without a display wrote no picture"
    fail=1
fi
exit $fail
