/*
 * Runs the player's survival meters and the state changes around them: damage, death, the pause
 * menu, and a restart that fades out and reloads the scene. Each tick reads the menu button, then,
 * while the player lives, fills the enabled meters and turns full ones into damage through
 * ApplyDamage(), the one way into die(). The menu and the restart both write the clock's time
 * scale, so the fading flag keeps the menu away from it once a restart has begun. The restart's
 * routine writes fadeAlpha, and onDrawGui() paints it.
 */
#include "platform/packages/ShooterPlayer.hpp"

#include <algorithm>

#include "platform/SceneManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/data/SettingsStore.hpp"
#include "platform/packages/ShooterMenu.hpp"
#include "platform/time/GameClock.hpp"
#include "platform/ui/Gui.hpp"

namespace platform {

void ShooterWeapon::describe(FieldVisitor& v) {
    v.scene("name", name, "Weapon name");
    v.scene("have", have, "The player carries it");
    v.scene("ammo", ammo, "Rounds left");
    v.scene("maxAmmo", maxAmmo, "Most rounds it holds");
}

void ShooterPlayer::describe(FieldVisitor& v) {
    v.scene("hitPoints", hitPoints, "Hit points left");
    v.scene("maximumHitPoints", maximumHitPoints, "Most hit points");
    v.scene("invulnerable", invulnerable, "Takes no damage");
    v.scene("hungerEnabled", hungerEnabled, "Hunger fills over time");
    v.scene("thirstEnabled", thirstEnabled, "Thirst fills over time");
    v.scene("hungerPoints", hungerPoints, "Hunger now");
    v.scene("thirstPoints", thirstPoints, "Thirst now");
    v.scene("maxHungerPoints", maxHungerPoints, "Hunger at which starving begins");
    v.scene("maxThirstPoints", maxThirstPoints, "Thirst at which parching begins");
    v.scene("hungerRate", hungerRate, "Hunger added a game second");
    v.scene("thirstRate", thirstRate, "Thirst added a game second");
    v.scene("starveDamage", starveDamage, "Hit points a game second lost while starving or parched");
    v.scene("weapons", weapons, "The weapons inventory");
    v.scene("freeAimZooming", freeAimZooming, "Zoom without aiming down the sights");
    v.scene("menuButton", menuButton, "Input button that opens and closes the pause menu");
    v.runtime("menuTime", menuTime, "Time scale saved when the menu opens, put back when it closes");
    v.runtime("paused", paused, "The game is paused by the menu");
    v.runtime("menuDisplayed", menuDisplayed, "The pause menu is shown");
    v.scene("waveDisplay", waveDisplay, "Label of the wave count");
    v.runtime("waveDisplayShown", waveDisplayShown, "The wave label is shown");
    v.scene("onDeath", onDeath, "Bindings run once when the player dies");
    v.runtime("dead", dead, "The player has died");
    v.scene("fadeTime", fadeTime, "Seconds of the fade to black on a restart");
    v.runtime("fading", fading, "A fade to black is under way");
    v.runtime("fadeAlpha", fadeAlpha, "How dark the fade is, 0 to 1");
}

void ShooterPlayer::onBegin() {
    if (!menuButton.empty()) menuButton_ = input().id(menuButton);
    // The stored game type is read once, here, so a later change in the store does not move the
    // label. With nothing stored the value is 0, which is not kWaveSurvival, and the label is
    // hidden.
    waveDisplayShown = store().getInt(kGameTypeKey, 0) == kWaveSurvival;
    if (waveDisplay) waveDisplay->setActive(waveDisplayShown);
}

void ShooterPlayer::onTick() {
    // Comes before the dead check, so the menu still opens and closes after the player's death.
    if (input().buttonDown(menuButton_)) ToggleMenu();
    if (dead) return;
    float dt = clock().deltaTime();
    if (hungerEnabled) changeHunger(hungerRate * dt);
    if (thirstEnabled) changeThirst(thirstRate * dt);
    starve(dt);
}

void ShooterPlayer::starve(float dt) {
    // A disabled meter does not count, even when its points are at the maximum. With both meters
    // full and starveDamage 1, a tick of 0.5 s costs 1 * 2 * 0.5 = 1 hit point.
    int full = (hungerEnabled && hungerPoints >= maxHungerPoints ? 1 : 0) +
               (thirstEnabled && thirstPoints >= maxThirstPoints ? 1 : 0);
    if (full > 0) ApplyDamage(starveDamage * static_cast<float>(full) * dt);
}

void ShooterPlayer::onDrawGui() {
    if (!fading) return;
    Gui& gui = engine().gui();
    gui.setColor({0.0f, 0.0f, 0.0f, fadeAlpha});
    gui.box(Rect{0.0f, 0.0f, gui.screen().x, gui.screen().y}, "");
}

// Searches the scene on each call and takes the first match. It tests the object's activity but
// not the component's enabled flag, because a closed menu is a disabled component and must still
// be found.
ShooterMenu* ShooterPlayer::menu() const {
    for (LogicComponent* c : scene().components())
        if (auto* m = dynamic_cast<ShooterMenu*>(c); m && m->attached() && m->object().activeInHierarchy()) return m;
    return nullptr;
}

void ShooterPlayer::ToggleMenu() {
    ShooterMenu* m = menu();
    // A restart under way owns the clock until the scene reloads.
    if (!m || !m->useMainMenu || fading) return;
    // The menu component's enabled flag decides between opening and closing; menuDisplayed and
    // paused only follow it.
    if (!m->enabled()) {
        m->setEnabled(true);
        menuDisplayed = true;
        paused = true;
        // Only a running scale is saved. Opening at 0.5 stores 0.5 for the closing branch; opening
        // on a clock already at 0 leaves menuTime as it was, so 0 is not stored as the scale to
        // return to.
        if (clock().timeScale() > 0.0f) menuTime = clock().timeScale();
        clock().setTimeScale(0.0f);
    } else {
        m->setEnabled(false);
        menuDisplayed = false;
        paused = false;
        clock().setTimeScale(menuTime);
    }
}

void ShooterPlayer::ApplyDamage(float amount) {
    // A negative amount is dropped here, so this method cannot heal. The dead test keeps onDeath
    // from running a second time.
    if (invulnerable || dead || amount <= 0.0f) return;
    hitPoints = std::max(hitPoints - amount, 0.0f);
    if (hitPoints <= 0.0f) die();
}

void ShooterPlayer::die() {
    // Set before the bindings run, so a binding that deals damage returns early in ApplyDamage()
    // and does not enter die() again.
    dead = true;
    log("Player died");
    invokeAll(onDeath);
}

void ShooterPlayer::RestartMap() {
    // Stands before the fading test, so even a repeated call sets the scale back to 1.
    clock().setTimeScale(1.0f);
    if (fading) return;
    // Set before the routine starts: from here a second restart is turned away and ToggleMenu()
    // does nothing.
    fading = true;
    fadeAlpha = 0.0f;
    startRoutine(fadeThenReload());
}

StepRoutine ShooterPlayer::fadeThenReload() {
    // On real time: whatever stops the clock meanwhile (a level flow waiting for play) cannot
    // leave the screen half black.
    double start = clock().unscaledTime();
    double length = GameClock::widen(fadeTime);
    while (clock().unscaledTime() < start + length - GameClock::kTolerance) {
        // With fadeTime 2, half a second in gives 0.5 / 2 = 0.25. A fadeTime of 0 skips the loop,
        // so there is no division by zero.
        fadeAlpha = static_cast<float>((clock().unscaledTime() - start) / length);
        co_await nextFrame();
    }
    fadeAlpha = 1.0f;
    scenes().load(scenes().activeIndex());
}

void ShooterPlayer::GiveAllWeaponsAndAmmo() {
    for (ShooterWeapon& w : weapons) {
        w.have = true;
        w.ammo = w.maxAmmo;
    }
}

// A negative amount lowers the meter, down to 0 at least. The upper clamp makes the meter stop
// exactly at the maximum, which the >= test in starve() counts as full: 99.8 + 0.5 becomes 100.
// The maximum must not be negative, since std::clamp needs its bounds in order.
void ShooterPlayer::changeHunger(float amount) {
    hungerPoints = std::clamp(hungerPoints + amount, 0.0f, maxHungerPoints);
}

void ShooterPlayer::changeThirst(float amount) {
    thirstPoints = std::clamp(thirstPoints + amount, 0.0f, maxThirstPoints);
}

} // namespace platform

using platform::ShooterPlayer;
FS_ENGINE_COMPONENT(ShooterPlayer, "The shooter framework's player: health, hunger, thirst, weapons, menu and death",
                    platform::op<&ShooterPlayer::ToggleMenu>("ToggleMenu", "Opens or closes the pause menu"),
                    platform::op<&ShooterPlayer::ApplyDamage>("ApplyDamage", "Takes this many hit points off"),
                    platform::op<&ShooterPlayer::RestartMap>("RestartMap", "Fades to black and reloads the map"),
                    platform::op<&ShooterPlayer::GiveAllWeaponsAndAmmo>("GiveAllWeaponsAndAmmo",
                                                                        "Gives every weapon with full ammunition"),
                    platform::op<&ShooterPlayer::ToggleFreeAimZooming>("ToggleFreeAimZooming",
                                                                       "Turns free-aim zooming on or off"))
