#pragma once
// Where the bundled scenes are. An installed binary (PREFIX/bin/fieldstrike) finds them relative
// to itself (PREFIX/share/fieldstrike/scenes), so an install can be moved or packaged; a binary in
// the build tree uses the source tree's scenes/ it was built from.

#include <filesystem>

// `fromBinary`: the scenes folder relative to the binary's folder; `builtIn`: the fallback.
std::filesystem::path bundledScenes(const std::filesystem::path& fromBinary, const std::filesystem::path& builtIn);
