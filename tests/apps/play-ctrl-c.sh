#!/bin/sh
# Ctrl-C during `fieldstrike play`: it finishes the frame under way, saves, prints the summary of
# what it played and exits 130. A run can end before the signal lands on a fast machine, so it
# tries a few moments; 77 (skipped) when every run was over first.
# Usage: play-ctrl-c.sh path/to/fieldstrike
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for wait in 0.12 0.08 0.05 0.03 0.02; do
    rm -f "$dir/save.json"
    "$bin" play --seed 7 --save "$dir/save.json" >"$dir/out" 2>"$dir/err" &
    pid=$!
    sleep "$wait"
    kill -INT "$pid" 2>/dev/null
    wait "$pid"
    rc=$?
    [ "$rc" -eq 0 ] && continue
    if [ "$rc" -ne 130 ]; then
        echo "FAIL: Ctrl-C exits $rc, not 130"
        cat "$dir/out" "$dir/err"
        exit 1
    fi
    grep -q "^summary: " "$dir/out" || { echo "FAIL: no summary after Ctrl-C"; cat "$dir/out"; exit 1; }
    grep -q "stopped: interrupted (Ctrl-C)" "$dir/out" || { echo "FAIL: the summary does not say it was stopped"; cat "$dir/out"; exit 1; }
    grep -q "progress saved in $dir/save.json" "$dir/out" || { echo "FAIL: not saved"; cat "$dir/out"; exit 1; }
    [ -s "$dir/save.json" ] || { echo "FAIL: no save file after Ctrl-C"; exit 1; }
    echo "ok"
    exit 0
done
echo "every run was over before the signal landed: skipped"
exit 77
