#pragma once
// The main menu (build index 0): starts the ad network, goes on to the mode screen, opens the
// store, privacy and more-apps links, and asks before quitting.

#include "platform/Platform.hpp"

namespace game {

class MainMenu : public platform::LogicComponent {
    FS_COMPONENT(MainMenu)
  public:
    // Process-wide flags kept for the screens that set them; the menu itself never reads them.
    static bool mainmenufirst;
    static bool adsalternative;

    platform::Ref<platform::SceneObject> dialogexit; // the exit confirmation panel
    platform::Ref<platform::SceneObject> play;
    platform::Ref<platform::SceneObject> feedback;
    platform::Ref<platform::SceneObject> exitbt;
    platform::AudioClip* buttonSound = nullptr;

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;

    void Play();
    void Continue();
    void FeedBack();
    void privacy();
    void moreapps();
    void Exit();
    void ButtonYes();
    void ButtonNo();

  private:
    void openSetting(std::string_view setting);
};

} // namespace game
