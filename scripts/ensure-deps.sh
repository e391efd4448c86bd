#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are installed, installing the missing ones.
# Usage: scripts/ensure-deps.sh [EXTRA_PACKAGE | window | web ...]
# "window" names the desktop window's set: SDL2, libepoxy, Dear ImGui, stb, a font, and the
# virtual X display and software OpenGL its screenshot test runs on.
# "web" names the browser build's: emscripten, the acorn its JavaScript optimizer needs, the
# font the UI draws with (its page test adds chromium).
# Silent when everything is already there.
set -euo pipefail

packages=(cmake ninja-build g++ libglm-dev nlohmann-json3-dev libgtest-dev libgmock-dev
          libbenchmark-dev)
for extra in "$@"; do
    if [ "$extra" = window ]; then
        packages+=(pkg-config libsdl2-dev libepoxy-dev libimgui-dev libstb-dev fonts-dejavu-core
                   xvfb xauth libgl1-mesa-dri)
    elif [ "$extra" = web ]; then
        packages+=(emscripten node-acorn fonts-dejavu-core)
    else
        packages+=("$extra")
    fi
done

is_installed() {
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = "installed" ]
}

if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "ensure-deps: dpkg-query not found; this needs a Debian (or Debian-based) system." >&2
    echo "ensure-deps: install these packages yourself: ${packages[*]}" >&2
    exit 1
fi

missing=()
for p in "${packages[@]}"; do
    is_installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

apt_cmd=(env DEBIAN_FRONTEND=noninteractive apt-get)
apt_opts=(-y -q -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold)

if [ "$(id -u)" -eq 0 ]; then
    prefix=()
elif command -v sudo >/dev/null 2>&1; then
    # Without a terminal nobody can type a password, so don't let sudo wait for one.
    if [ -t 0 ]; then prefix=(sudo); else prefix=(sudo -n); fi
else
    echo "ensure-deps: missing packages: ${missing[*]}" >&2
    echo "ensure-deps: not root and sudo is not available; as root, run:" >&2
    echo "    apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
fi

echo "ensure-deps: installing missing packages${prefix:+ through sudo}: ${missing[*]}"
if ! "${prefix[@]}" "${apt_cmd[@]}" update -q ||
   ! "${prefix[@]}" "${apt_cmd[@]}" install "${apt_opts[@]}" "${missing[@]}"; then
    echo "ensure-deps: could not install: ${missing[*]}" >&2
    echo "ensure-deps: as root, run:" >&2
    echo "    apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
fi

still=()
for p in "${missing[@]}"; do
    is_installed "$p" || still+=("$p")
done
if [ ${#still[@]} -ne 0 ]; then
    echo "ensure-deps: still not installed after apt-get: ${still[*]}" >&2
    echo "ensure-deps: as root, run:  apt-get update && apt-get install -y ${still[*]}" >&2
    exit 1
fi
echo "ensure-deps: done"
