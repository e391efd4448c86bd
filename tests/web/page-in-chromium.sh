#!/usr/bin/env bash
# The web build's test: builds build-web/ (make web), serves it on 127.0.0.1 and drives the page
# in headless Chromium (page_test.mjs). Exits 77, which CTest reports as skipped, where
# emscripten, Chromium or Node.js cannot be installed. The web build uses every core (NPROC).
# Its figures (and why there are none, when skipped) are lines starting "figure: ", which
# `make test` shows under its summary.
# Usage: tests/web/page-in-chromium.sh SOURCE_DIR
set -uo pipefail
src=${1:?usage: page-in-chromium.sh SOURCE_DIR}
cd "$src" || exit 1

skip() {
    echo "SKIPPED: $*"
    echo "figure: web page: not measured ($*)"
    exit 77
}

# Other tests may be installing packages at the same moment: apt's lock is retried.
installed=0
for attempt in 1 2 3 4 5; do
    if scripts/ensure-deps.sh web chromium; then
        installed=1
        break
    fi
    sleep $((attempt * 10))
done
[ "$installed" -eq 1 ] || skip "emscripten or chromium cannot be installed here (scripts/ensure-deps.sh web chromium)"
command -v node >/dev/null 2>&1 || skip "no Node.js to drive the browser with"
command -v chromium >/dev/null 2>&1 || skip "no chromium"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! scripts/fetch-imgui-source.sh build-web/imgui >"$log" 2>&1; then
    cat "$log"
    skip "Dear ImGui's source cannot be fetched from Debian here"
fi
echo "== make web"
if ! make --no-print-directory web NPROC="${NPROC:-$(nproc 2>/dev/null || echo 2)}" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "make web failed"
    exit 1
fi
tail -n 1 "$log"
# What a phone downloads, compressed as a server would send it (a budget to watch, not a check).
total=0
for f in build-web/index.html build-web/fieldstrike.js build-web/fieldstrike.wasm build-web/fieldstrike.data; do
    [ -f "$f" ] && total=$((total + $(gzip -9 -c "$f" | wc -c)))
done
echo "page download: $((total / 1024)) KB gzipped (index.html, fieldstrike.js, .wasm and .data)"
echo "== the page in headless Chromium"
exec node tests/web/page_test.mjs build-web scenes "$(command -v chromium)"
