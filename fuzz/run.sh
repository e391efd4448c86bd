#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan) and runs each for SECONDS.
# Usage: fuzz/run.sh SECONDS [TARGET...]   (default: every target, e.g. FuzzScene)
# Each target starts from its seeds (the project's own JSON files of its kind, and fuzz/seeds/)
# plus what earlier runs found (build-fuzz/corpus/TARGET). A crash, a sanitizer report, an input
# that runs longer than 10 s or a run past 2 GB fails the target; the input that did it is kept as
# build-fuzz/crashes/TARGET-*, and `build-fuzz/fuzz/TARGET FILE` replays it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(FuzzJson FuzzScene FuzzScenario FuzzScenarioRunner FuzzSettingsStore)

# Exit status 3 when the targets cannot be built (clang not there, or not taking the code).
# The build's output goes to build-fuzz/build.log, and is shown only when it fails.
mkdir -p build-fuzz
start=$SECONDS
if ! { { [ -f build-fuzz/build.ninja ] || cmake --preset fuzz; } &&
    cmake --build --preset fuzz --target fuzz_targets -j "${NPROC:-$(nproc)}"; } >build-fuzz/build.log 2>&1; then
    tail -n 80 build-fuzz/build.log >&2
    echo "fuzz: the fuzz targets could not be built with clang (full log: build-fuzz/build.log)" >&2
    exit 3
fi
echo "== fuzz targets built in $((SECONDS - start)) s"

# Seeds: copies of the project's files, so a run never writes into the source tree.
seed_files() {
    case "$1" in
    FuzzJson) find scenes tests fuzz/seeds -name '*.json' ;;
    FuzzScene) find scenes tests -name '*.json' ! -name '*.scenario.json' ! -name 'build.json' ;;
    FuzzScenario | FuzzScenarioRunner) find tests -name '*.scenario.json' ;;
    FuzzSettingsStore) find fuzz/seeds/store -name '*.json' ;;
    esac
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}"
failed=()
for t in "${targets[@]}"; do
    seeds="build-fuzz/seeds/$t"
    corpus="build-fuzz/corpus/$t"
    rm -rf "$seeds"
    mkdir -p "$seeds" "$corpus" build-fuzz/crashes
    n=0
    while IFS= read -r f; do
        n=$((n + 1))
        cp "$f" "$seeds/$n-$(basename "$f")"
    done < <(seed_files "$t" | sort)
    echo "== $t: ${seconds} s from $n seed file(s)"
    if ! "build-fuzz/fuzz/$t" -max_total_time="$seconds" ${FUZZ_SEED:+-seed=$FUZZ_SEED} -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -dict=fuzz/fieldstrike.dict -artifact_prefix="build-fuzz/crashes/$t-" -print_final_stats=1 \
        "$corpus" "$seeds" 2>"build-fuzz/$t.log"; then
        tail -n 60 "build-fuzz/$t.log"
        failed+=("$t")
    else
        grep -E "^stat::number_of_executed_units|^Done" "build-fuzz/$t.log" | sed 's/^/   /' || true
    fi
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz: failed: ${failed[*]} (inputs in build-fuzz/crashes/, logs in build-fuzz/)" >&2
    exit 1
fi
echo "fuzz: every target ran ${seconds} s without a finding"
