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
# Past a file-size limit: the signal that would kill the run is ignored, the failed save is
# reported as a full disk is, and the old save stays whole. The limited run writes only to a pipe.
"$bin" play --seed 1 --levels 1 --save "$dir/limited.json" --quiet >/dev/null 2>&1 || fail "the first run failed"
cp "$dir/limited.json" "$dir/before.json"
(
    ulimit -f 0
    "$bin" play --seed 2 --levels 2 --save "$dir/limited.json" --quiet
    echo "exit $?"
) 2>&1 | cat >"$dir/err"
grep -qx "exit 1" "$dir/err" || fail "a save past the file-size limit does not exit 1"
grep -q "fieldstrike play: save: cannot write $dir/limited.json: .*File too large" "$dir/err" ||
    fail "a save past the file-size limit is not reported on stderr"
cmp -s "$dir/limited.json" "$dir/before.json" || fail "a save past the file-size limit changed the old save"
echo "ok"
