#pragma once
// Shows the space backdrop of the stored "Enviroment" (0-3, corrected in the store when out of
// range) through the backdrop switcher on the same object.

#include "platform/Platform.hpp"

namespace game {

class ChangeEnviroment : public platform::LogicComponent {
    FS_COMPONENT(ChangeEnviroment)
  public:
    void onBegin() override;
};

} // namespace game
