#pragma once
// Places a copy of a scenery template at its own object's position and rotation when the scene starts.

#include "platform/Platform.hpp"

namespace game {

class envstart : public platform::LogicComponent {
    FS_COMPONENT(envstart)
  public:
    const platform::Prefab* env = nullptr;

    void describe(platform::FieldVisitor& v) override { v.required("env", env, "The scenery template"); }
    void onBegin() override { engine().instantiate(*env, object().position(), object().rotation()); }
};

} // namespace game
