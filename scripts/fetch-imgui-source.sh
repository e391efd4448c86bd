#!/usr/bin/env bash
# Unpacks Dear ImGui's source (Debian's imgui source package, the version libimgui-dev is built
# from) into DIR, for builds that compile it themselves: the browser build cannot link the host's
# libimgui.a. Uses a private apt list under DIR, so the machine's apt configuration is untouched.
# Usage: scripts/fetch-imgui-source.sh DIR        (does nothing when DIR/imgui.h is there)
set -euo pipefail

dest=$(realpath -m "${1:?usage: fetch-imgui-source.sh DIR}")
[ -f "$dest/imgui.h" ] && exit 0

work="$dest.apt"
rm -rf "$work"
mkdir -p "$work/lists/partial"
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
cat >"$work/src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_opts=(-q -o "Dir::Etc::SourceList=$work/src.sources" -o "Dir::Etc::SourceParts=$work/none"
          -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache")
echo "fetch-imgui-source: fetching Debian's imgui source into $dest"
if ! apt-get "${apt_opts[@]}" update >"$work/apt.log" 2>&1 ||
   ! (cd "$work" && apt-get "${apt_opts[@]}" source --download-only imgui >>"$work/apt.log" 2>&1); then
    cat "$work/apt.log" >&2
    echo "fetch-imgui-source: could not fetch Debian's imgui source package" >&2
    exit 1
fi
tarball=$(ls "$work"/imgui_*.orig.tar.* | head -n 1)
mkdir -p "$dest.tmp"
tar -xf "$tarball" -C "$dest.tmp" --strip-components=1
rm -rf "$dest"
mv "$dest.tmp" "$dest"
rm -rf "$work"
echo "fetch-imgui-source: $(grep -m1 'define IMGUI_VERSION ' "$dest/imgui.h")"
