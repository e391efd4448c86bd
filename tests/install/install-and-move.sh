#!/usr/bin/env bash
# Installs into a temporary prefix as `make install` does (stripped), moves the prefix, and plays
# from there: the moved binary must find the scenes installed beside it (a broken copy of them must
# make `check` fail). The docs are the top-level README with docs/ beside it, and the copyright.
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/first" --strip >/dev/null
mv "$tmp/first" "$tmp/moved"
bin="$tmp/moved/bin/fieldstrike"
scenes="$tmp/moved/share/fieldstrike/scenes"
test -f "$scenes/build.json"
source="$(dirname "$0")/../.."
"$(dirname "$0")/check-installed-files.sh" "$tmp/moved" "$source"

"$bin" play --levels 1 --quiet --seed 1 --save "$tmp/save.json" | tee "$tmp/play.txt"
grep -q "^summary: " "$tmp/play.txt"
"$bin" check >/dev/null

# The installed scenes, not the source tree's, are the ones in use.
echo "{" >"$scenes/build.json"
if "$bin" check >"$tmp/check.txt"; then
    echo "check passed over a broken installed build list" >&2
    exit 1
fi
grep -q "$scenes/build.json" "$tmp/check.txt"
# --scenes still overrides.
"$bin" play --levels 1 --quiet --seed 1 --save "$tmp/save2.json" --scenes "$(dirname "$0")/../../scenes" >/dev/null
echo "installed, moved and played from $tmp/moved"
