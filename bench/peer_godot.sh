#!/usr/bin/env bash
# The peer benchmark: the dispatch workloads (1,000 and 10,000 nodes that move a little every
# frame, or run an empty per-frame script) in Godot 3's headless server, next to the same
# workloads in our engine (build/bench/dispatch_bench), with the ratio. Not part of the tests.
# Usage: bench/peer_godot.sh [BUILD_DIR]    (make bench-peer)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
ours="$build/bench/dispatch_bench"

if ! command -v godot3-server >/dev/null 2>&1; then
    echo "peer_godot: godot3-server is missing; installing it (Debian package godot3-server)"
    if ! "$here/../scripts/ensure-deps.sh" godot3-server || ! command -v godot3-server >/dev/null 2>&1; then
        echo "peer_godot: SKIPPED: godot3-server could not be installed, so there is no peer to compare with" >&2
        exit 0
    fi
fi
if [ ! -x "$ours" ]; then
    echo "peer_godot: $ours is missing; run make build first" >&2
    exit 1
fi

# Ours: the engine's frame for each workload (the median of its repetitions), in nanoseconds.
# Read from a CSV file: the program prints its own table on the console, whatever format the
# console is asked for.
declare -A engine_ns
csv="$(mktemp)"
trap 'rm -f "$csv"' EXIT
"$ours" --benchmark_filter='BM_EngineStep' --benchmark_out="$csv" --benchmark_out_format=csv >/dev/null 2>&1
while IFS=, read -r name _ real _; do
    name="${name//\"/}"
    case "$name" in BM_EngineStep/*_median) name="${name%%/repeats:*}"; engine_ns["${name#BM_EngineStep/}"]="$real" ;; esac
done < <(grep '^"BM_' "$csv")

printf '%-16s %14s %14s %10s\n' "workload" "godot3 us" "engine us" "faster"
for kind in moving idle; do
    scene=$([ "$kind" = moving ] && echo mover || echo idle)
    for nodes in 1000 10000; do
        line=$(FS_SCENE="$scene" FS_NODES="$nodes" FS_FRAMES=300 \
               godot3-server --path "$here/godot" -s bench.gd 2>/dev/null | grep '^peer_frame_us' || true)
        peer_us=$(echo "$line" | awk '{print $4}')
        ours_ns="${engine_ns[$kind/$nodes]:-}"
        if [ -z "$peer_us" ] || [ -z "$ours_ns" ]; then
            printf '%-16s %14s %14s %10s\n' "$kind/$nodes" "${peer_us:-?}" "?" "?"
            continue
        fi
        awk -v w="$kind/$nodes" -v p="$peer_us" -v o="$ours_ns" \
            'BEGIN { printf "%-16s %14.1f %14.1f %9.1fx\n", w, p, o / 1000, p / (o / 1000) }'
    done
done
