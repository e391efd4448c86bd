#include "platform/packages/ShooterPlayer.hpp"

#include <algorithm>

#include "platform/Engine.hpp"
#include "platform/packages/ShooterMenu.hpp"

namespace platform {

void ShooterWeapon::describe(FieldVisitor& v) {
    v.scene("name", name);
    v.scene("have", have);
    v.scene("ammo", ammo);
    v.scene("maxAmmo", maxAmmo);
}

void ShooterPlayer::describe(FieldVisitor& v) {
    v.scene("hitPoints", hitPoints);
    v.scene("maximumHitPoints", maximumHitPoints);
    v.scene("invulnerable", invulnerable);
    v.scene("hungerEnabled", hungerEnabled);
    v.scene("thirstEnabled", thirstEnabled);
    v.scene("hungerPoints", hungerPoints);
    v.scene("thirstPoints", thirstPoints);
    v.scene("maxHungerPoints", maxHungerPoints);
    v.scene("maxThirstPoints", maxThirstPoints);
    v.scene("hungerRate", hungerRate);
    v.scene("thirstRate", thirstRate);
    v.scene("starveDamage", starveDamage);
    v.scene("weapons", weapons);
    v.scene("freeAimZooming", freeAimZooming);
    v.scene("menuButton", menuButton);
    v.runtime("menuTime", menuTime);
    v.runtime("paused", paused);
    v.runtime("menuDisplayed", menuDisplayed);
    v.scene("waveDisplay", waveDisplay);
    v.runtime("waveDisplayShown", waveDisplayShown);
    v.scene("onDeath", onDeath);
    v.runtime("dead", dead);
    v.scene("fadeTime", fadeTime);
    v.runtime("fading", fading);
    v.runtime("fadeAlpha", fadeAlpha);
}

void ShooterPlayer::onBegin() {
    if (!menuButton.empty()) menuButton_ = input().id(menuButton);
    waveDisplayShown = store().getInt(kGameTypeKey, 0) == kWaveSurvival;
    if (waveDisplay) waveDisplay->setActive(waveDisplayShown);
}

void ShooterPlayer::onTick() {
    if (input().buttonDown(menuButton_)) ToggleMenu();
    if (dead) return;
    float dt = clock().deltaTime();
    if (hungerEnabled) changeHunger(hungerRate * dt);
    if (thirstEnabled) changeThirst(thirstRate * dt);
    starve(dt);
}

void ShooterPlayer::starve(float dt) {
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

ShooterMenu* ShooterPlayer::menu() const {
    for (LogicComponent* c : scene().components())
        if (auto* m = dynamic_cast<ShooterMenu*>(c); m && m->attached() && m->object().activeInHierarchy()) return m;
    return nullptr;
}

void ShooterPlayer::ToggleMenu() {
    ShooterMenu* m = menu();
    // A restart under way owns the clock until the scene reloads.
    if (!m || !m->useMainMenu || fading) return;
    if (!m->enabled()) {
        m->setEnabled(true);
        menuDisplayed = true;
        paused = true;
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
    if (invulnerable || dead || amount <= 0.0f) return;
    hitPoints = std::max(hitPoints - amount, 0.0f);
    if (hitPoints <= 0.0f) die();
}

void ShooterPlayer::die() {
    dead = true;
    log("Player died");
    invokeAll(onDeath);
}

void ShooterPlayer::RestartMap() {
    clock().setTimeScale(1.0f);
    if (fading) return;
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

void ShooterPlayer::changeHunger(float amount) {
    hungerPoints = std::clamp(hungerPoints + amount, 0.0f, maxHungerPoints);
}

void ShooterPlayer::changeThirst(float amount) {
    thirstPoints = std::clamp(thirstPoints + amount, 0.0f, maxThirstPoints);
}

} // namespace platform

using platform::ShooterPlayer;
FS_ENGINE_COMPONENT(ShooterPlayer, platform::op<&ShooterPlayer::ToggleMenu>("ToggleMenu"),
                    platform::op<&ShooterPlayer::ApplyDamage>("ApplyDamage"),
                    platform::op<&ShooterPlayer::RestartMap>("RestartMap"),
                    platform::op<&ShooterPlayer::GiveAllWeaponsAndAmmo>("GiveAllWeaponsAndAmmo"),
                    platform::op<&ShooterPlayer::ToggleFreeAimZooming>("ToggleFreeAimZooming"))
