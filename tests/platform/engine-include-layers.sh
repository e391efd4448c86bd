#!/usr/bin/env bash
# The engine's folders are layered: only the engine itself (Engine, SceneManager) and the umbrella
# header Platform.hpp include platform/Engine.hpp. Everything else under platform/ (the object
# model, the services, physics, ui, the package stand-ins...) reaches the engine through the
# EngineContext it is given. Prints every file that breaks this.
set -euo pipefail
root="${1:-$(dirname "$0")/../..}"
cd "$root"
status=0
while IFS= read -r line; do
    file="${line%%:*}"
    case "$file" in
    platform/Engine.cpp | platform/Engine.hpp | platform/SceneManager.cpp | platform/SceneManager.hpp | platform/Platform.hpp) ;;
    *)
        echo "$line: includes the engine; use platform/core/EngineContext.hpp and the headers of the services it needs" >&2
        status=1
        ;;
    esac
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]*/)?Engine\.hpp[">]' platform || true)
[ "$status" -eq 0 ] && echo "no file below the engine includes platform/Engine.hpp"
exit "$status"
