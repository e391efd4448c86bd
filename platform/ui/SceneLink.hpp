#pragma once
// A designer's scene change for buttons: loads a scene of the build list by name or by index,
// at the end of the frame, or goes back to the screen the player came from (a screen opened from
// two others returns to the right one). An unknown name or index is logged and changes nothing.
// Plays `clip` once on the audio source of its own object first, when it has both.
//
//   LoadScene(name)        "ModeSelection"
//   LoadSceneIndex(index)  1
//   Back                   the scene that was current before this one, else `fallback`

#include <string>

#include "platform/core/LogicComponent.hpp"

namespace platform {

class SceneLink : public LogicComponent {
    FS_COMPONENT(SceneLink)
  public:
    AudioClip* clip = nullptr;
    std::string fallback; // where Back goes when this is the first scene of the run

    void describe(FieldVisitor& v) override;

    void LoadScene(std::string name);
    void LoadSceneIndex(int index);
    void Back();

  private:
    void click();
};

} // namespace platform
