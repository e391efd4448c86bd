#pragma once
// Shooter framework stand-in: the player's state. Hit points and invulnerability, hunger and thirst
// meters that fill while enabled and hurt when full, the weapons inventory, the pause-menu input
// (it opens the scene's ShooterMenu and stops the clock), the wave display, the map restart with
// its fade to black, and the death that runs the `onDeath` bindings once.

#include <string>
#include <vector>

#include "platform/core/Binding.hpp"
#include "platform/core/LogicComponent.hpp"
#include "platform/services/Input.hpp"

namespace platform {

class ShooterMenu;

struct ShooterWeapon {
    static constexpr const char* kRecordName = "ShooterWeapon";
    std::string name;
    bool have = false;
    int ammo = 0;
    int maxAmmo = 0;

    void describe(FieldVisitor& v);
};

class ShooterPlayer : public LogicComponent {
    FS_COMPONENT(ShooterPlayer)
  public:
    // The framework shows the wave display when the map starts with this stored game type.
    static constexpr std::string_view kGameTypeKey = "Game Type";
    static constexpr int kWaveSurvival = 2;

    float hitPoints = 100.0f;
    float maximumHitPoints = 100.0f;
    bool invulnerable = false;

    bool hungerEnabled = false;
    bool thirstEnabled = false;
    float hungerPoints = 0.0f;
    float thirstPoints = 0.0f;
    float maxHungerPoints = 100.0f;
    float maxThirstPoints = 100.0f;
    float hungerRate = 0.5f;   // points a game-time second
    float thirstRate = 0.75f;  // points a game-time second
    float starveDamage = 1.0f; // hit points a second for each full meter

    std::vector<ShooterWeapon> weapons;
    bool freeAimZooming = false; // the weapon pivot's

    // The pause menu: its input, and what it keeps while the menu shows.
    std::string menuButton = "Menu";
    float menuTime = 1.0f; // the time scale saved when the menu opened
    bool paused = false;
    bool menuDisplayed = false;

    Ref<SceneObject> waveDisplay; // may be absent
    bool waveDisplayShown = false;

    std::vector<Binding> onDeath;
    bool dead = false;

    float fadeTime = 1.0f; // real seconds of the restart's fade to black
    bool fading = false;
    float fadeAlpha = 0.0f;

    void describe(FieldVisitor& v) override;
    void onBegin() override;
    void onTick() override;
    void onDrawGui() override;

    // Opens the menu (saving a running time scale and stopping the clock) or closes it again.
    void ToggleMenu();
    // Damage from an attack; nothing while invulnerable or dead.
    void ApplyDamage(float amount);
    // Time scale 1, a fade to black, then the current scene again.
    void RestartMap();
    void GiveAllWeaponsAndAmmo();
    void ToggleFreeAimZooming() { freeAimZooming = !freeAimZooming; }
    void changeHunger(float amount);
    void changeThirst(float amount);

  private:
    ShooterMenu* menu() const;
    void starve(float dt);
    void die();
    StepRoutine fadeThenReload();

    InputId menuButton_; // resolved before the first tick; none for an empty name
};

} // namespace platform
