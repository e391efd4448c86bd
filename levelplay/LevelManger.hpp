#pragma once
// Prepares the level scene for the chosen level: switches on its level object, puts the player
// at its start point, sets the sky, shows the level statement and keeps the enemy counter.

#include <vector>

#include "platform/Platform.hpp"
#include "platform/ui/UIText.hpp"

namespace game {

class LevelManger : public platform::LogicComponent {
    FS_COMPONENT(LevelManger)
  public:
    static platform::Ref<LevelManger> Inatance;

    std::vector<platform::Ref<platform::SceneObject>> ActiveLevels; // one root per level remainder
    platform::Ref<platform::UIText> textStatment;
    platform::Ref<platform::UIText> texttarget; // remaining of total enemies
    platform::AudioClip* clip = nullptr;
    platform::Ref<platform::SceneObject> cutsceneobj;            // the story cut-scene, if the scene has one
    std::vector<platform::Ref<platform::SceneObject>> Playerpos; // one start point per level remainder
    std::vector<platform::Ref<platform::SceneObject>> fpsplayer; // element 0 is the player's body
    int remainder = 0;
    platform::Sky* skyboc2 = nullptr;
    int totalenemies = 0;
    bool totalcheck = true; // the total is still to be captured

    void describe(platform::FieldVisitor& v) override;
    void onCreated() override;
    void onBegin() override;
    void onTick() override;

    void skipall();
    void showStatment(int currentLevel);
    void playSound();

    // The statement shown for a level remainder ("" outside 0-9).
    static const char* statement(int remainder);

  private:
    // Element `remainder` of a per-level list, or null (logged) when the scene's list is short.
    platform::SceneObject* perLevel(const std::vector<platform::Ref<platform::SceneObject>>& list,
                                    const char* field) const;
};

} // namespace game
