#pragma once
// The story cut-scene of a story level: hides the gameplay HUD while the story runs and, when an
// "End" object reaches it or the player skips, shows the gameplay and places the character.
// It hides the HUD on every tick while it is active, so the scene puts it on or below `story`:
// ending the story then switches it off with the story.

#include "platform/Platform.hpp"

namespace game {

class storyend : public platform::LogicComponent {
    FS_COMPONENT(storyend)
  public:
    platform::Ref<platform::SceneObject> story;    // the cut-scene content
    platform::Ref<platform::SceneObject> gameplay; // the gameplay content
    platform::Ref<platform::SceneObject> player;   // the player rig
    platform::Ref<platform::SceneObject> fpschar;  // optional: re-parented under the player
    platform::Ref<platform::SceneObject> standpos; // where fpschar stands afterwards
    platform::Ref<platform::SceneObject> controls; // the on-screen controls (tagged "controls")

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;
    void onTick() override;
    void onHit(platform::Collision& collision) override;
    void onZoneEntered(platform::Collider& other) override;

    void skipall();
    void Skipdelay();
    void delay();

  private:
    void contact(platform::SceneObject& other);
};

} // namespace game
