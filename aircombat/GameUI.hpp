#pragma once
// The air-combat HUD: kills against the target, the player plane's hit points, its ammunition or
// reload progress and the current weapon's icon; the death state that opens the failure dialog
// two game-time seconds after the player's plane is shot down; and an immediate-GUI pause screen.
// Mode: 0 the HUD, 1 dead, 2 paused; any other value draws nothing.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Platform.hpp"
#include "platform/packages/FlightPlayerControl.hpp"
#include "platform/packages/FlightWeaponController.hpp"
#include "platform/ui/GuiSkin.hpp"
#include "platform/ui/UIText.hpp"

namespace game {

class GameManager;

class GameUI : public platform::LogicComponent {
    FS_COMPONENT(GameUI)
  public:
    platform::Ref<platform::UIText> killedtext;
    platform::Ref<platform::UIText> healthtext;
    platform::Ref<platform::UIText> Reloadingtext;
    platform::Ref<platform::UIText> ammotext;
    int totalenemies = 0;
    platform::Texture* weaponicon = nullptr;
    platform::Ref<platform::SceneObject> weaponiconpos;
    platform::GuiSkin skin;
    platform::Texture* Logo = nullptr;
    int Mode = 0;
    platform::Ref<GameManager> game;
    platform::Ref<platform::FlightPlayerControl> play;
    platform::Ref<platform::FlightWeaponController> weapon;
    std::vector<platform::Ref<platform::SceneObject>> weaponicons; // one a weapon index, 0 to 3
    platform::AudioClip* buttonsound = nullptr;
    int i = 1; // the weapon index whose selection the HUD waits for next

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;
    void onDrawGui() override;

    void death();

  private:
    void findPlayer();
    void hud(platform::Gui& gui);
    void followWeaponIcon();
    void showAmmunition();
    void paused(platform::Gui& gui);
    void showIcon(int index, bool shown);

    // Sets a label's text only when what it shows changed since this HUD last set it: the HUD
    // runs every GUI pass, its numbers change now and then.
    template <class Key, class Text>
    void show(platform::Ref<platform::UIText>& label, Key& shown, Key now, Text&& text) {
        if (now == shown && label) return;
        label->text = text();
        shown = now;
    }

    std::uint64_t pausedAtFrame_ = ~std::uint64_t{0};
    std::pair<int, int> shownKilled_{-1, -1};
    long long shownHealth_ = -1LL << 40, shownAmmo_ = -1LL << 40, shownReload_ = -1LL << 40;
    platform::InputId pauseKey_; // "P", resolved before the first pass
};

} // namespace game
