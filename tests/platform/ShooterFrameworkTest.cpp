/*
 * Plays a small shooter scene through the real engine and checks player, guard, spawner and wave
 * behaviour from outside, by reading public fields. SetUp loads the scene anew for each test and
 * keeps raw pointers into it, which the scene owns and which are good only while their objects
 * live. A test then sets fields or calls ShooterFramework directly, and lets game time pass
 * through seconds() or engine.step(). Some effects show at once and others need a frame, so the
 * place of each step matters.
 */
#include "platform/packages/ShooterFramework.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Platform.hpp"
#include "platform/data/SceneFile.hpp"
#include "platform/packages/ShooterMenu.hpp"
#include "platform/packages/ShooterNpc.hpp"
#include "platform/packages/ShooterNpcSpawner.hpp"
#include "platform/packages/ShooterPlayer.hpp"
#include "platform/packages/ShooterWaveManager.hpp"

namespace {

using platform::NpcState;
using platform::ShooterNpc;
using platform::ShooterPlayer;

// Adds nothing to ShooterMenu; it gives the menu test a registered component type to put on the
// camera.
class TestMenu : public platform::ShooterMenu {
    FS_COMPONENT(TestMenu)
};
FS_ENGINE_COMPONENT(TestMenu)

// A player at the origin, a guard patrolling 50 m away that reports to a framework spawner, and a
// wave manager whose one-NPC wave that guard is.
class ShooterFrameworkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<std::string> errors;
        auto scene = platform::SceneFile::load(engine, std::string(FS_TEST_DATA) + "/data/scenes/shooter.json",
                                               "Shooter", 0, errors);
        // A failed load prints the collected errors, and GoogleTest then skips the test body, so
        // no test runs with null pointers.
        ASSERT_TRUE(scene) << ::testing::PrintToString(errors);
        engine.setScene(std::move(scene));
        player = platform::ShooterFramework::findPlayer(engine.scene());
        guard = engine.scene().find("Guard")->getComponent<ShooterNpc>();
        waves = engine.scene().find("Waves")->getComponent<platform::ShooterWaveManager>();
    }
    void seconds(double s) {
        // Counts frames of 1/60 s. Adding 0.5 rounds to the nearest frame: 1.9 s gives 114 steps
        // even if the product lands just below 114.
        for (int i = 0, n = static_cast<int>(s * 60.0 + 0.5); i < n; ++i) engine.step();
    }

    platform::Engine engine;
    ShooterPlayer* player = nullptr;
    ShooterNpc* guard = nullptr;
    platform::ShooterWaveManager* waves = nullptr;
};

TEST_F(ShooterFrameworkTest, TheMenuInputOpensTheMenuAndGivesBackTheSavedTimeScale) {
    ASSERT_NE(player, nullptr);
    auto* menu = engine.scene().find("Camera")->addComponent<TestMenu>();
    menu->setEnabled(false);
    // A scale other than 1 tells restoring the saved value apart from resetting to normal speed.
    engine.clock().setTimeScale(0.5f);
    // The second step, with the button up, lets the next call count as a new press.
    auto press = [&] {
        engine.input().setButton("Menu", true);
        engine.step();
        engine.input().setButton("Menu", false);
        engine.step();
    };
    press();
    EXPECT_TRUE(menu->enabled());
    EXPECT_TRUE(player->menuDisplayed);
    EXPECT_EQ(engine.clock().timeScale(), 0.0f);
    press();
    EXPECT_FALSE(menu->enabled());
    EXPECT_FALSE(player->paused);
    EXPECT_EQ(engine.clock().timeScale(), 0.5f);

    menu->useMainMenu = false;
    press();
    EXPECT_FALSE(menu->enabled());
    EXPECT_EQ(engine.clock().timeScale(), 0.5f);
}

TEST_F(ShooterFrameworkTest, MetersStayWithinTheirRangeAndAFullOneHurts) {
    platform::ShooterFramework::changeHunger(*player, -5.0f);
    EXPECT_EQ(player->hungerPoints, 0.0f);
    platform::ShooterFramework::changeThirst(*player, 500.0f);
    EXPECT_EQ(player->thirstPoints, player->maxThirstPoints);
    player->hungerEnabled = true;
    seconds(1.0);
    // Hunger climbs 5 points a second from 0, so it fills at 10 after two of the three seconds and
    // the last one costs hit points.
    EXPECT_NEAR(player->hungerPoints, 5.0f, 1e-3f);
    EXPECT_EQ(player->hitPoints, 20.0f); // thirst is off: its full meter does not count
    seconds(2.0);
    EXPECT_EQ(player->hungerPoints, 10.0f);
    EXPECT_LT(player->hitPoints, 20.0f);
}

TEST_F(ShooterFrameworkTest, GiveAllOwnsEveryWeaponWithFullAmmunition) {
    platform::ShooterFramework::giveAllWeaponsAndAmmo(*player);
    for (const auto& w : player->weapons) {
        EXPECT_TRUE(w.have) << w.name;
        EXPECT_EQ(w.ammo, w.maxAmmo) << w.name;
    }
}

TEST_F(ShooterFrameworkTest, AGuardPatrolsThenHuntsAndAttacksWhatItSees) {
    seconds(1.0 / 60.0);
    EXPECT_EQ(guard->state, NpcState::Patrol);
    seconds(3.0);
    EXPECT_EQ(guard->waypoint, 2); // reached the first point, on to the second
    EXPECT_GT(guard->object().position().z, 0.5f);

    guard->object().setPosition({15, 0, 0}); // within sight, out of reach
    seconds(0.2);
    EXPECT_EQ(guard->state, NpcState::Hunt);
    seconds(3.0);
    EXPECT_EQ(guard->state, NpcState::Attack);
    // Taken after the first hits, as the baseline that two invulnerable seconds must leave
    // unchanged.
    float hp = player->hitPoints;
    EXPECT_LT(hp, 20.0f);

    player->invulnerable = true;
    seconds(2.0);
    EXPECT_EQ(player->hitPoints, hp);
    player->invulnerable = false;
    seconds(6.0);
    EXPECT_TRUE(player->dead);
    EXPECT_EQ(player->hitPoints, 0.0f);
}

TEST_F(ShooterFrameworkTest, TheLastDeathOfAWaveBringsTheNextWaveAfterItsDelay) {
    seconds(1.0 / 60.0);
    guard->ApplyDamage(4.0f);
    EXPECT_TRUE(guard->huntPlayer); // shot: it knows where the player is
    guard->ApplyDamage(6.0f);
    EXPECT_TRUE(guard->isDead());
    // The kill is counted inside ApplyDamage, with no frame in between.
    EXPECT_EQ(waves->killedNpcs, 1);
    guard->ApplyDamage(6.0f); // a body counts once
    EXPECT_EQ(waves->killedNpcs, 1);
    // The delay is bracketed: 114 frames after the death it is still wave 1, and 12 more, 2.1 s in
    // all, bring wave 2.
    seconds(1.9);
    EXPECT_EQ(waves->waveNumber, 1);
    seconds(0.2);
    EXPECT_EQ(waves->waveNumber, 2);
    EXPECT_EQ(waves->npcsToSpawn, 3);
    seconds(1.0 / 60.0);
    EXPECT_EQ(engine.scene().countWithTag("Npc"), 4u); // the body stays a while, with three new ones
    seconds(5.0);
    EXPECT_EQ(engine.scene().countWithTag("Npc"), 3u);
}

TEST_F(ShooterFrameworkTest, NpcsOfTwoSidesFightAndThePlayersSideSparesThePlayer) {
    // Puts the guard on the player's side. At 48 m with a sight range of 60 it could see the
    // player, so sparing him is a matter of faction, not distance.
    guard->faction = 0;
    guard->sightRange = 60.0f; // the player is in sight too
    guard->object().setPosition({48, 0, 0});
    seconds(1.0 / 60.0);
    engine.scene().find("Gate")->getComponent<platform::ShooterNpcSpawner>()->spawnWave(1);
    seconds(0.5);
    ShooterNpc* raider = engine.scene().find("Grunt(Clone)")->getComponent<ShooterNpc>();
    EXPECT_EQ(raider->foe.get(), guard);
    EXPECT_EQ(guard->foe.get(), raider);
    // A fallen NPC's body is removed a few seconds later, so hold them by weak handles.
    const std::weak_ptr<platform::LogicComponent> guardAlive = guard->weak_from_this();
    const std::weak_ptr<platform::LogicComponent> raiderAlive = raider->weak_from_this();
    // A handle that no longer locks means the body was already removed, which counts as down too.
    // The cast holds because both handles were made from ShooterNpc pointers.
    const auto down = [](const std::weak_ptr<platform::LogicComponent>& npc) {
        auto held = npc.lock();
        return !held || static_cast<ShooterNpc*>(held.get())->isDead();
    };
    seconds(10.0);
    EXPECT_TRUE(down(guardAlive) || down(raiderAlive));
    EXPECT_EQ(player->hitPoints, 20.0f);
}

TEST_F(ShooterFrameworkTest, RestartMapRunsTheClockAndFadesOnRealTime) {
    engine.clock().setTimeScale(0.0f);
    platform::ShooterFramework::restartMap(*player);
    EXPECT_EQ(engine.clock().timeScale(), 1.0f);
    seconds(0.5);
    EXPECT_TRUE(player->fading);
    EXPECT_NEAR(player->fadeAlpha, 0.5f, 0.05f);
    // A clock stopped meanwhile does not hold the fade.
    engine.clock().setTimeScale(0.0f);
    // With the first 0.5 s this makes 1.1 s of real time, past the end of the fade, and alpha
    // stops at exactly 1.
    seconds(0.6);
    EXPECT_EQ(player->fadeAlpha, 1.0f);
}

} // namespace
