#!/usr/bin/env bash
# Builds the Debian package, unpacks it and runs the game from there: the packaged binary finds the
# packaged scenes beside it, under /usr. The package carries a copyright file and the top-level
# README, and, with the window built in, depends on the font the window draws with.
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.txt" 2>&1 || { cat "$tmp/cpack.txt" >&2; exit 1; }
deb="$(ls "$tmp"/out/fieldstrike_*.deb)"
dpkg-deb --info "$deb" >"$tmp/info.txt"
grep -q "^ Package: fieldstrike$" "$tmp/info.txt"
grep -q "^ Depends: .*libstdc++6" "$tmp/info.txt"
if grep -q "^ Depends: .*libsdl2" "$tmp/info.txt" && ! grep -q "^ Depends: .*fonts-dejavu-core" "$tmp/info.txt"; then
    echo "the package has the window but does not depend on fonts-dejavu-core:" >&2
    grep "^ Depends:" "$tmp/info.txt" >&2
    exit 1
fi

dpkg-deb --extract "$deb" "$tmp/root"
test -f "$tmp/root/usr/share/fieldstrike/scenes/build.json"
"$(dirname "$0")/check-installed-files.sh" "$tmp/root/usr" "$(dirname "$0")/../.."
"$tmp/root/usr/bin/fieldstrike" check >/dev/null
"$tmp/root/usr/bin/fieldstrike" play --levels 1 --quiet --seed 1 --save "$tmp/save.json" | grep -q "^summary: "
echo "packaged $(basename "$deb") and played from it"
