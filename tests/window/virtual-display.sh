# Sourced by the window's tests: starts a virtual X display (Xvfb, with Mesa's software OpenGL)
# for the window to open on, installing Xvfb when it is missing, and sets up the work folder
# `$work`, removed with the display when the test ends. Exits 77 (skipped) when no display can be
# had. Needs `repo` (the repository's folder) set.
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
