#pragma once
// How the bot reads a screen: buttons by the words on them, texts, what is shown, the countdown
// and the enemy counter. Reading only; nothing here changes the scene.

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Scene;
class SceneObject;
} // namespace platform

namespace bot {

class ScreenReader {
  public:
    // The first button, shown or not, whose label (its own text or a child's) reads `label`,
    // ignoring case and surrounding blanks. Null when there is none.
    static platform::SceneObject* findButton(platform::Scene& scene, std::string_view label);
    // The first button with that label that a finger could press now; null when there is none.
    static platform::SceneObject* findPressable(platform::Scene& scene, std::string_view label);
    // The first object, shown or not, whose text reads `text` (the same comparison).
    static platform::SceneObject* findText(platform::Scene& scene, std::string_view text);

    // Shown: active with all its parents. Pressable: shown and its button takes a finger.
    static bool shown(const platform::SceneObject* object);
    static bool pressable(const platform::SceneObject* object);
    static const std::string* textOf(const platform::SceneObject* object);

    // The path a scenario's press step finds the object by: "Canvas/Play", with "[i]" where
    // siblings share a name.
    static std::string pathOf(const platform::SceneObject& object);

    // The countdown "03:05" (minutes may have more digits: "010:00") in seconds.
    static std::optional<double> clockSeconds(std::string_view text);
    // The enemy counter "3 / 5": remaining and total.
    static bool counter(std::string_view text, int& remaining, int& total);

    // A whole-number field of the first live component of that type in the scene, the way the
    // `components` reference names them ("GameManager", "Score"); none when there is no such one.
    static std::optional<int> intField(const platform::Scene& scene, std::string_view type, std::string_view field);

    static bool sameWords(std::string_view a, std::string_view b);
};

} // namespace bot
