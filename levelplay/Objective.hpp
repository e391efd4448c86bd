#pragma once
// The records a level's objectives are written in: the objective kinds, an objective's objects,
// an objective, and one level's objectives in play order.

#include <span>
#include <string_view>
#include <vector>

#include "platform/Platform.hpp"

namespace game {

// Only Kill has a count of its own; the others advance through Progressed.
enum class ObjectiveTypes : int { Secure = 0, Kill = 1, Rescue = 2 };

inline std::span<const std::string_view> enumNames(ObjectiveTypes) {
    static constexpr std::string_view names[] = {"Secure", "Kill", "Rescue"};
    return names;
}

struct AssociatedObject {
    static constexpr const char* kRecordName = "AssociatedObject";
    bool DisableOnNext = false;                   // switched off when the next objective starts
    platform::Ref<platform::SceneObject> AObject; // switched on when the objective becomes current

    void describe(platform::FieldVisitor& v) {
        v.scene("DisableOnNext", DisableOnNext, "Hide it when the next objective starts");
        v.scene("AObject", AObject, "The object");
    }
};

struct Objective {
    static constexpr const char* kRecordName = "Objective";
    ObjectiveTypes type = ObjectiveTypes::Secure;
    // For a Kill objective, one entry per kill required.
    std::vector<AssociatedObject> AsociatedObjects;

    void describe(platform::FieldVisitor& v) {
        v.scene("type", type, "Kill counts kills; Secure and Rescue end only through Progressed");
        v.scene("AsociatedObjects", AsociatedObjects, "Objects the objective shows or hides");
    }
};

struct Level {
    static constexpr const char* kRecordName = "Level";
    std::vector<Objective> All;

    void describe(platform::FieldVisitor& v) { v.scene("All", All, "The level's objectives, in order"); }
};

} // namespace game
