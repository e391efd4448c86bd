#!/bin/sh
# `fieldstrike play` over scenes where the level's scene does not load: it names the scene and
# prints its first errors as `check` does, with no --log, and exits 1.
# Usage: play-broken-scene.sh path/to/fieldstrike path/to/scenes
set -u
bin=$1 scenes=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "FAIL: $*"
    echo "--- stderr:"
    cat "$dir/err"
    exit 1
}

cp -r "$scenes" "$dir/scenes"
sed -i '0,/"components"/s//"componnts"/' "$dir/scenes/gameplay.json"
"$bin" check "$dir/scenes" >"$dir/check"
first=$(head -n 1 "$dir/check")
[ -n "$first" ] || fail "check found nothing wrong with the broken scene"

"$bin" play --scenes "$dir/scenes" --save "$dir/save.json" --seed 1 --levels 1 --quiet >"$dir/out" 2>"$dir/err"
rc=$?
[ "$rc" -eq 1 ] || fail "play exits $rc, not 1"
grep -qx 'fieldstrike play: the scene "GamePlay" did not load:' "$dir/err" || fail "the scene that did not load is not named"
grep -qxF "  $first" "$dir/err" || fail "its first error, as check prints it ($first), is not shown"
echo "ok"
