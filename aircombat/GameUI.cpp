/*
 * Draws the air-combat HUD from state it polls on each GUI pass. onDrawGui branches on Mode: hud
 * copies kills, hit points, weapon icon and ammunition to their labels, Mode 1 schedules the
 * failure dialog, and Mode 2 shows the pause screen with time stopped. The player's plane is
 * looked up at the start and again from hud until it is found. The pause screen switches the
 * plane's control off, and the next hud pass switches it back on.
 */
#include "aircombat/GameUI.hpp"

#include <cmath>
#include <string>

#include "aircombat/GameManager.hpp"
#include "levelplay/GameDialogs.hpp"
#include "levelplay/GameManager1.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/packages/FlightDamage.hpp"

namespace game {

using platform::TextAnchor;

void GameUI::describe(platform::FieldVisitor& v) {
    v.required("killedtext", killedtext, "Label for kills against the target");
    v.required("healthtext", healthtext, "Label for the player plane's hit points");
    v.required("Reloadingtext", Reloadingtext, "Label shown while the current weapon reloads");
    v.required("ammotext", ammotext, "Label for the current weapon's ammunition");
    v.scene("totalenemies", totalenemies, "Kill target shown after the slash");
    v.scene("weaponicon", weaponicon, "Not used");
    v.scene("weaponiconpos", weaponiconpos, "Not used");
    v.scene("skin", skin, "GUI skin applied at the start of every GUI pass");
    v.scene("Logo", Logo, "Picture at the top of the pause screen");
    v.scene("Mode", Mode, "What the HUD draws: 0 the HUD, 1 dead, 2 paused");
    v.runtime("game", game, "The scene's air-combat score keeper");
    v.runtime("play", play, "The player plane's flight control");
    v.runtime("weapon", weapon, "The player plane's weapons");
    v.scene("weaponicons", weaponicons, "One icon object for each weapon index, 0 to 3");
    v.scene("buttonsound", buttonsound, "Clip played when the weapon icon changes");
    v.runtime("i", i, "Weapon index whose selection the HUD waits for next");
}

// The weapons are reached through the flight control, so without a control both references end up
// empty.
void GameUI::findPlayer() {
    play = platform::refTo(scene().findComponent<platform::FlightPlayerControl>());
    weapon = platform::refTo(play ? play->weapons() : nullptr);
}

void GameUI::onBegin() {
    pauseKey_ = input().id("P");
    game = platform::refTo(scene().findComponent<GameManager>());
    findPlayer();
    if (weapon) log(std::to_string(weapon->currentWeapon));
}

void GameUI::onDrawGui() {
    platform::Gui& gui = engine().gui();
    if (skin.assigned()) gui.setSkin(&skin);
    switch (Mode) {
    case 0:
        hud(gui);
        break;
    case 1:
        // Every pass schedules it again: the dialog takes only the first.
        invoke("death", 2.0f);
        break;
    case 2:
        paused(gui);
        break;
    default:
        break;
    }
}

void GameUI::hud(platform::Gui& gui) {
    // The key's edge lasts the whole frame, over several passes; one pause is meant.
    if (input().keyDown(pauseKey_) && pausedAtFrame_ != clock().frameCount()) {
        pausedAtFrame_ = clock().frameCount();
        if (GameManager1* flow = GameManager1::instance.get())
            flow->OnTapPause();
        else
            log("GameUI: the scene has no GameManager1 to pause through");
    }
    // A plane that appears after onBegin is picked up here; the pass that finds it draws nothing,
    // and the labels start with the next one.
    if (!play) {
        findPlayer();
        return;
    }
    play->active = true;
    gui.skin().label.alignment = TextAnchor::UpperLeft;
    gui.skin().label.fontSize = 30;
    // Past the target the label keeps its last text: with a target of 5, a sixth kill leaves "5/5"
    // standing. The remembered key holds both numbers, so a changed target alone also rewrites the
    // label.
    if (GameManager* g = game.get(); g && g->Killed <= totalenemies)
        show(killedtext, shownKilled_, {g->Killed, totalenemies},
             [&] { return std::to_string(g->Killed) + "/" + std::to_string(totalenemies); });
    gui.skin().label.alignment = TextAnchor::UpperRight;
    if (auto* damage = play->object().getComponent<platform::FlightDamage>())
        show(healthtext, shownHealth_, static_cast<long long>(damage->hitPoints),
             [&] { return std::to_string(damage->hitPoints); });
    gui.skin().label.fontSize = 16;
    followWeaponIcon();
    gui.skin().label.alignment = TextAnchor::UpperRight;
    showAmmunition();
    gui.skin().label.alignment = TextAnchor::UpperLeft;
}

void GameUI::showIcon(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(weaponicons.size())) {
        log("GameUI: weaponicons has no entry " + std::to_string(index));
        return;
    }
    // An index in range whose reference is empty is passed over without a log line.
    if (platform::SceneObject* icon = weaponicons[static_cast<std::size_t>(index)].get()) icon->setActive(shown);
}

// Acts once per weapon change by waiting for currentWeapon to reach i, then moving i on. This
// relies on weapons being selected in rising order, wrapping from 3 to 0: from i = 1, selecting
// weapon 1 hides icon 0, shows icon 1 and makes i 2.
void GameUI::followWeaponIcon() {
    if (!weapon || i != weapon->currentWeapon) return;
    showIcon(i == 0 ? 3 : i - 1, false);
    Reloadingtext->setEnabled(false);
    showIcon(i, true);
    if (auto* audio = object().getComponent<platform::AudioSource>())
        audio->playOneShot(buttonsound);
    else
        log("GameUI: no audio source to play the weapon click on");
    i = i + 1 == 4 ? 0 : i + 1;
}

void GameUI::showAmmunition() {
    platform::FlightLauncher* launcher = weapon ? weapon->current() : nullptr;
    if (!launcher) return;
    // reloadProgress runs down from 1 to 0 during a reload, so the share done is one minus it:
    // 0.25 left shows "Reloading 75%".
    if (launcher->ammo < 1 && launcher->reloadProgress > 0.0f) {
        if (launcher->unlimited) {
            Reloadingtext->setEnabled(false);
            return;
        }
        Reloadingtext->setEnabled(true);
        const int p = static_cast<int>(std::floor((1.0f - launcher->reloadProgress) * 100.0f));
        show(Reloadingtext, shownReload_, static_cast<long long>(p),
             [&] { return "Reloading " + std::to_string(p) + "%"; });
        // The label goes away slightly early, from 97% on, and stays hidden for the rest of the
        // reload.
        if (p >= 97) Reloadingtext->setEnabled(false);
        return;
    }
    if (launcher->unlimited) {
        ammotext->setEnabled(false);
        return;
    }
    ammotext->setEnabled(true);
    Reloadingtext->setEnabled(false);
    show(ammotext, shownAmmo_, static_cast<long long>(launcher->ammo), [&] { return std::to_string(launcher->ammo); });
}

void GameUI::paused(platform::Gui& gui) {
    if (play) play->active = false;
    gui.setCursorLock(platform::CursorLock::None);
    // Must come before the buttons: set after them, it would stop time again in the very pass
    // where Resume restarted it.
    clock().setTimeScale(0.0f);
    gui.skin().label.alignment = TextAnchor::MiddleCenter;
    const int W = static_cast<int>(gui.screen().x);
    const int H = static_cast<int>(gui.screen().y);
    auto rect = [](int x, int y, int w, int h) {
        return platform::Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                              static_cast<float>(h)};
    };
    gui.label(rect(0, H / 2 + 10, W, 30), "Pause");
    if (Logo) gui.drawTexture(rect(W / 2 - Logo->width / 2, H / 2 - 150, Logo->width, Logo->height), Logo);
    // The layout is centred on the screen: at 800 by 600 this button starts at x 250, y 350, and
    // the next one at y 400.
    if (gui.button(rect(W / 2 - 150, H / 2 + 50, 300, 40), "Resume")) {
        Mode = 0;
        clock().setTimeScale(1.0f);
    }
    // Time is restarted before the load is requested, so the zero scale set earlier in this pass
    // does not outlast the pause screen.
    if (gui.button(rect(W / 2 - 150, H / 2 + 100, 300, 40), "Main menu")) {
        clock().setTimeScale(1.0f);
        Mode = 0;
        scenes().load("Mainmenu");
    }
}

void GameUI::death() {
    if (GameDialogs* dialogs = GameDialogs::instance.get())
        dialogs->Dia_Failed();
    else
        log("GameUI: the scene has no GameDialogs to show the failure");
}

} // namespace game

using game::GameUI;
FS_REGISTER_COMPONENT(GameUI, "The air-combat HUD: kills, hit points, ammunition, weapon icon, death and pause screens",
                      platform::op<&GameUI::death>("death", "Opens the game's failure dialog"))
