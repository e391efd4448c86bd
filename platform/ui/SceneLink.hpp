#pragma once
// A designer's scene change for buttons: loads a scene of the build list by name or by index,
// at the end of the frame. An unknown name or index is logged and changes nothing.
//
//   LoadScene(name)        "ModeSelection"
//   LoadSceneIndex(index)  1

#include <string>

#include "platform/core/LogicComponent.hpp"

namespace platform {

class SceneLink : public LogicComponent {
    FS_COMPONENT(SceneLink)
  public:
    void LoadScene(std::string name);
    void LoadSceneIndex(int index);
};

} // namespace platform
