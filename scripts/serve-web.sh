#!/usr/bin/env bash
# Serves the browser build (build-web/, or DIR) on 127.0.0.1 and prints its address.
# Usage: scripts/serve-web.sh [DIR] [PORT]     (PORT: a free one when not given)
set -euo pipefail
dir=${1:-build-web}
[ -f "$dir/index.html" ] && [ -f "$dir/fieldstrike.wasm" ] || { echo "serve-web: no web build in $dir (make web)" >&2; exit 1; }
port=${2:-$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')}
echo "Fieldstrike on http://127.0.0.1:$port/  (?bot=1 lets the bot play; Ctrl-C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir"
