// Fuzz target: the save store opening any file, then saving and reopening what it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/data/SettingsStore.hpp"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("fs-fuzz-store-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    const fs::path file = dir / "settings.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    platform::SettingsStore store(file);
    const std::string note = store.load();
    // Whatever it held, the store can save it and read the same values back.
    store.setInt("Tank1", 3);
    store.setFloat("music", 0.25f);
    const std::string error = store.flush();
    if (error.empty()) {
        platform::SettingsStore again(file);
        if (!again.load().empty()) __builtin_trap();
        if (again.ints() != store.ints() || again.floats().size() != store.floats().size()) __builtin_trap();
        for (const auto& [key, value] : store.floats())
            if (again.findFloat(key) != value) __builtin_trap();
    } else if (note.empty()) {
        __builtin_trap(); // a save that loaded must be writable again
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    return 0;
}
