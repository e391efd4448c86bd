#pragma once
// Removes a dead body six game-time seconds after it appears, its death animation slowed.

#include "platform/Platform.hpp"
#include "platform/animation/Animation.hpp"

namespace game {

class DestroyObject : public platform::LogicComponent {
    FS_COMPONENT(DestroyObject)
  public:
    platform::Ref<platform::Animation> anim; // the object's own legacy animation

    void describe(platform::FieldVisitor& v) override { v.runtime("anim", anim, "The body's death animation"); }
    void onBegin() override;
};

} // namespace game
