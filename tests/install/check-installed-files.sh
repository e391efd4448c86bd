#!/usr/bin/env bash
# Checks an installed tree (a prefix, or a package's /usr): the binary is stripped, the docs folder
# holds the top-level README, the formats under docs/ and the copyright notices.
set -euo pipefail
prefix="$1"
source="$2"
bin="$prefix/bin/fieldstrike"
doc="$prefix/share/doc/fieldstrike"
fail() {
    echo "$prefix: $*" >&2
    exit 1
}

sections="$(readelf -S -W "$bin")"
if grep -qE '\.symtab|\.debug_' <<<"$sections"; then
    fail "bin/fieldstrike is not stripped ($(stat -c %s "$bin") bytes)"
fi
cmp -s "$doc/README.md" "$source/README.md" || fail "share/doc/fieldstrike/README.md is not the top-level README.md"
cmp -s "$doc/docs/README.md" "$source/docs/README.md" || fail "share/doc/fieldstrike/docs/README.md is missing"
test -f "$doc/docs/scene-file.md" || fail "share/doc/fieldstrike/docs/scene-file.md is missing"
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$doc/copyright" ||
    fail "share/doc/fieldstrike/copyright is missing or not in the copyright format"
