#pragma once
// Every settings-store key the game reads or writes, with the default its readers pass, and the
// corrections the screens apply to a stored count before they use it.

#include <string_view>

#include "platform/data/SettingsStore.hpp"

namespace game::keys {

struct IntKey {
    std::string_view name;
    int fallback = 0;
};
struct FloatKey {
    std::string_view name;
    float fallback = 0.0f;
};

// Unlocked levels of mission groups 1 to 4 (1-10 once a level screen was visited; 11 may be stored).
inline constexpr IntKey Tank1{"Tank1"};
inline constexpr IntKey Tank2{"Tank2"};
inline constexpr IntKey Tank3{"Tank3"};
inline constexpr IntKey Tank4{"Tank4"};
// Mission groups enabled on the mode screen, 1-3 once it was visited.
inline constexpr IntKey LevelOpen{"LevelOpen"};
// 0 mission play, 2 free battle.
inline constexpr IntKey Mode{"Mode"};
// The chosen space backdrop, 0-3 (free battle forces 3). The spelling is the saved data's.
inline constexpr IntKey Enviroment{"Enviroment"};
// 1 when the game was quit from inside a level. Written only.
inline constexpr IntKey InventoryStoredToLoad{"InventoryStoredToLoad"};
// Failure counter cycling 0-4.
inline constexpr IntKey OnFail{"onfail"};
inline constexpr IntKey RateSeen{"RateSeen"};
inline constexpr IntKey Rated{"Rated"};
// Free-play game type: 0 story, 1 faction war, 2 wave survival.
inline constexpr IntKey GameType{"Game Type"};
inline constexpr FloatKey Music{"music", 1.0f};
inline constexpr FloatKey Sound{"sound", 1.0f};
// A whole number kept in a float.
inline constexpr FloatKey Quality{"quality", 0.0f};
// The item shown on the item selection screen, and the highest unlocked item (0-3).
inline constexpr IntKey SelectedHorse{"SelectedHorse"};
inline constexpr IntKey Playerselect1{"Playerselect1"};

inline int read(const platform::SettingsStore& store, IntKey key) { return store.getInt(key.name, key.fallback); }
inline float read(const platform::SettingsStore& store, FloatKey key) { return store.getFloat(key.name, key.fallback); }
inline void write(platform::SettingsStore& store, IntKey key, int value) { store.setInt(key.name, value); }
inline void write(platform::SettingsStore& store, FloatKey key, float value) { store.setFloat(key.name, value); }

// The corrections screens apply to a stored count before they use it: a value below `below` is
// written back as `lowValue`, one above `above` as `highValue`.
struct Correction {
    int below;
    int lowValue;
    int above;
    int highValue;
};
inline constexpr Correction kTankCorrection{1, 1, 9, 10};        // a level screen's "Tank" key
inline constexpr Correction kLevelOpenCorrection{1, 1, 2, 3};    // the mode screen
inline constexpr Correction kEnviromentCorrection{0, 0, 3, 3};   // the space backdrop
inline constexpr Correction kPlayerselectCorrection{1, 0, 2, 3}; // the item selection screen

// Applies the correction and returns what the store then holds.
inline int correctStored(platform::SettingsStore& store, IntKey key, Correction c) {
    if (read(store, key) < c.below) write(store, key, c.lowValue);
    if (read(store, key) > c.above) write(store, key, c.highValue);
    return read(store, key);
}

} // namespace game::keys
