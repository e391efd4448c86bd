/*
 * Makes a uniquely named folder in the first base that accepts one and deletes it with its
 * contents on destruction, ignoring errors.
 */
#include "PlaytestFolder.hpp"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

PlaytestFolder::PlaytestFolder(const fs::path& parent) {
    std::error_code ec;
    std::vector<fs::path> bases;
    if (!parent.empty())
        bases.push_back(parent);
    else
        bases = {fs::path("/dev/shm"), fs::temp_directory_path(ec)};
    for (const fs::path& base : bases) {
        // mkdtemp replaces the six X's in place, so afterwards the pattern holds the real name.
        std::string pattern = (base / "fieldstrike-playtest-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
            return;
        }
    }
}

PlaytestFolder::~PlaytestFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}
