#!/bin/sh
# `fieldstrike play` when what it must write cannot be written: an error on stderr and in the
# exit status, never a quiet success. Usage: play-write-failures.sh path/to/fieldstrike
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "FAIL: $*"
    echo "--- stderr:"
    cat "$dir/err"
    exit 1
}

: >"$dir/file"
"$bin" play --seed 1 --levels 1 --save "$dir/file/settings.json" >"$dir/out" 2>"$dir/err"
rc=$?
[ "$rc" -eq 2 ] || fail "a --save below a file exits $rc, not 2"
grep -q -- "--save: $dir/file is a file" "$dir/err" || fail "a --save below a file is not named on stderr"

if [ -c /dev/full ]; then
    "$bin" play --seed 1 --levels 1 --save "$dir/settings.json" --log /dev/full >"$dir/out" 2>"$dir/err"
    rc=$?
    [ "$rc" -eq 1 ] || fail "a --log on a full disk exits $rc, not 1"
    grep -q -- "--log: cannot write /dev/full: No space left on device" "$dir/err" ||
        fail "a --log on a full disk is not reported on stderr"
else
    echo "no /dev/full here: the full --log case is skipped"
fi
echo "ok"
