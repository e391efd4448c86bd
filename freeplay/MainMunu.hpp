#pragma once
// The pause and options menu of the free-play scenes, drawn with the immediate GUI: resume,
// restart the map, the three game types (stored, applied by a restart), all weapons,
// invulnerability, hunger and thirst, free-aim zooming, and quitting. The shooter framework's menu
// input shows and hides it (an enabled menu is a shown one); at start it switches on the group of
// NPCs of the stored game type.

#include <vector>

#include <glm/vec4.hpp>

#include "platform/Platform.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/packages/ShooterMenu.hpp"
#include "platform/packages/ShooterPlayer.hpp"
#include "platform/ui/GuiStyle.hpp"

namespace game {

class MainMunu : public platform::ShooterMenu {
    FS_COMPONENT(MainMunu)
  public:
    static constexpr int kGameTypes = 3; // story, faction war, wave survival

    platform::Ref<platform::ShooterPlayer> player;
    bool scaleWithScreenSize = false;
    std::vector<platform::Ref<platform::SceneObject>> NpcGroups; // by game type
    platform::Font* font = nullptr;
    glm::vec4 GuiTint{0.0f};
    glm::vec4 btnTextColor{0.0f};
    glm::vec4 btnActiveTextColor{0.0f};
    bool initSyles = false;
    float fontSizeScaled = 0.025f;
    float titleFontSizeScaled = 0.0f;
    int fontSize = 14;
    int titleFontSize = 14;
    float menuPosV = 0.3f;
    float menuPosH = 0.5f;
    float buttonHeight = 0.0f;
    float buttonWidth = 0.0f;
    float buttonHeightScaled = 0.075f;
    float buttonWidthScaled = 0.31f;
    float buttonHeightAmt = 0.0f;
    float buttonWidthAmt = 0.0f;
    float buttonSpacing = 10.0f;
    float buttonV = 0.0f;
    float buttonH = 0.0f;
    bool resumePress = false;
    platform::Ref<platform::AudioSource> aSource;
    platform::AudioClip* buttonClickFx = nullptr;
    float buttonFxVol = 1.0f;
    platform::AudioClip* invulClickFx = nullptr;
    float invulFxVol = 1.0f;
    platform::AudioClip* giveAllClickFx = nullptr;
    float giveAllFxVol = 1.0f;
    platform::AudioClip* beepClickFx = nullptr;
    float beepFxVol = 1.0f;
    platform::GuiStyle toggleButtonStyle1; // "Invulnerable"
    platform::GuiStyle toggleButtonStyle2; // "Hunger and Thirst"
    platform::GuiStyle toggleButtonStyle3; // "Free Aim Zooming"
    platform::GuiStyle mainButtonSyle;
    platform::GuiStyle mapButtonStyle;
    bool npcGoupsNull = false; // the game-type buttons only beep
    platform::GuiStyle titleStyle;
    bool hungerThirstActive = false;

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;
    void onTick() override;
    void onDrawGui() override;

    void PlayButtonFx(platform::AudioClip* clip, float vol);

  private:
    void chooseNpcGroup();
    void createStyles(platform::Gui& gui);
    void applySizes(glm::vec2 screen);
    void drawButtons(platform::Gui& gui);
    void optionColours(platform::GuiStyle& style, bool on) const;
    void pickGameType(int gameType);
    void toggleInvulnerable();
    void toggleHungerThirst();
    void toggleFreeAim();
    void exitGame();
};

} // namespace game
