#!/bin/sh
# `fieldstrike scenario -j N` prints what one job prints, line for line and in the same order, and
# exits with the same status: over a folder of scenarios that pass, fail or are not valid, one more
# given by name, a folder with none, and every bundled scenario.
# Usage: scenario-jobs.sh path/to/fieldstrike path/to/tests/scenarios
set -u
bin=$1 scenarios=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

mkdir -p "$dir/set/a" "$dir/set/b" "$dir/none"
for i in 1 2 3 4 5 6; do
    cat >"$dir/set/a/pass$i.scenario.json" <<JSON
{"name": "passes $i", "scenes": "default", "steps": [{"load": "Mainmenu"}, {"frames": $((i * 20))}, {"expect": {"scene": "Mainmenu"}}]}
JSON
done
cat >"$dir/set/a/fails.scenario.json" <<'JSON'
{"name": "fails", "scenes": "default", "steps": [{"load": "Mainmenu"}, {"frames": 3}, {"expect": {"scene": "Settings"}}]}
JSON
printf '{"name": "broken", "steps": [' >"$dir/set/b/broken.scenario.json"
cat >"$dir/set/b/unknown-step.scenario.json" <<'JSON'
{"name": "unknown step", "scenes": "default", "steps": [{"jump": 1}]}
JSON
cp "$dir/set/a/pass2.scenario.json" "$dir/named.scenario.json"

check() { # label, then the arguments after the jobs
    label=$1
    shift
    "$bin" scenario "$@" >"$dir/one" 2>&1
    one=$?
    for jobs in 2 5; do
        "$bin" scenario -j "$jobs" "$@" >"$dir/many" 2>&1
        many=$?
        [ "$many" -eq "$one" ] || fail "$label: -j $jobs exits $many, one job $one"
        cmp -s "$dir/one" "$dir/many" || {
            diff "$dir/one" "$dir/many"
            fail "$label: -j $jobs prints otherwise than one job"
        }
    done
    echo "$one"
}

[ "$(check mixed "$dir/set" "$dir/named.scenario.json" "$dir/none")" -eq 2 ] || fail "the mixed set does not exit 2"
grep -q '^FAIL fails: ' "$dir/one" || fail "the failing scenario is not reported"
grep -qx '7 passed, 1 failed, 3 invalid' "$dir/one" || fail "the counts are wrong: $(tail -n 1 "$dir/one")"
[ "$(check failing "$dir/set/a")" -eq 1 ] || fail "a folder with a failure does not exit 1"
[ "$(check bundled "$scenarios")" -eq 0 ] || fail "the bundled scenarios do not all pass"
"$bin" scenario -j 0 "$dir/set" >/dev/null 2>&1
[ $? -eq 2 ] || fail "-j 0 is not refused"
echo "ok"
