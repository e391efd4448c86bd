// The flight kit stand-in: shots through launchers, reloads, and the death hook of a downed plane.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Platform.hpp"
#include "platform/packages/FlightDamage.hpp"
#include "platform/packages/FlightDeathHook.hpp"
#include "platform/packages/FlightEnemyAI.hpp"
#include "platform/packages/FlightLauncher.hpp"
#include "platform/packages/FlightPlayerControl.hpp"
#include "platform/packages/FlightWeaponController.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace flightkittest {

using namespace platform;

// Keeps who was reported as the killer, and whether the plane was still there to hear it.
class DeathProbe : public FlightDeathHook {
    FS_COMPONENT(DeathProbe)
  public:
    std::vector<SceneObject*> killers;
    // The pointers are kept for comparison only; the probe owns none of the planes.
    void OnDead(SceneObject* killer) override { killers.push_back(killer); }
};
FS_ENGINE_COMPONENT(DeathProbe)

// A shooter at the origin facing +z with one launcher, and a target plane 50 units ahead.
class FlightKitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto scene = std::make_unique<Scene>(engine, "Flight", -1);
        auto shooterObject = std::make_shared<SceneObject>("Shooter");
        shooterObject->addComponent<BoxCollider>();
        weapons = shooterObject->addComponent<FlightWeaponController>();
        auto gun = std::make_shared<SceneObject>("Gun");
        launcher = gun->addComponent<FlightLauncher>();
        // Two rounds empty the magazine, and at 30 damage each they also down a target of 50 hit
        // points: 50 - 30 = 20, then below zero.
        launcher->ammo = launcher->magazine = 2;
        launcher->damage = 30;
        launcher->reloadTime = 1.0f;
        // With no pause between shots, a test can fire twice in a row without stepping the engine.
        launcher->fireInterval = 0.0f;
        shooterObject->addChild(gun);
        shooter = shooterObject.get();
        scene->addRoot(shooterObject);
        auto targetObject = std::make_shared<SceneObject>("Target");
        targetObject->setPosition({0, 0, 50});
        targetObject->addComponent<BoxCollider>();
        damage = targetObject->addComponent<FlightDamage>();
        damage->hitPoints = 50;
        hook = targetObject->addComponent<DeathProbe>();
        scene->addRoot(targetObject);
        engine.setScene(std::move(scene));
        // One frame runs before each test body, so the controller has its launchers by the time
        // the test looks at them.
        engine.step();
    }

    Engine engine;
    // These point into the scene the engine holds. Those to the target's components must not be
    // used once the target has been removed from it.
    SceneObject* shooter = nullptr;
    FlightWeaponController* weapons = nullptr;
    FlightLauncher* launcher = nullptr;
    FlightDamage* damage = nullptr;
    DeathProbe* hook = nullptr;
};

TEST_F(FlightKitTest, ShotsDamageTheFirstPlaneAndTheKillerHearsOfItOnce) {
    ASSERT_EQ(weapons->launchers.size(), 1u) << "a plane without a list takes the launchers below it";
    EXPECT_TRUE(weapons->fire());
    EXPECT_EQ(damage->hitPoints, 20);
    EXPECT_TRUE(hook->killers.empty());
    EXPECT_TRUE(weapons->fire());
    ASSERT_EQ(hook->killers.size(), 1u);
    EXPECT_EQ(hook->killers[0], shooter);
    EXPECT_TRUE(damage->dead());
    // A second report would add a null killer to the list, so the unchanged size shows that the
    // hook was not called again.
    damage->applyDamage(10, nullptr);
    EXPECT_EQ(hook->killers.size(), 1u) << "a dead plane takes no more";
    // This step removes the target, so everything read through damage and hook comes before it.
    engine.step();
    EXPECT_EQ(engine.scene().find("Target"), nullptr) << "removed at the end of the frame";
}

TEST_F(FlightKitTest, TheLastRoundStartsAReloadThatFallsFromOneToZero) {
    // Two hits take only 60 of these, so the target outlives the test and its death plays no part
    // in it.
    damage->hitPoints = 1000;
    weapons->fire();
    weapons->fire();
    EXPECT_EQ(launcher->ammo, 0);
    // Progress counts down: 1 is a reload just begun, 0 is none under way.
    EXPECT_FLOAT_EQ(launcher->reloadProgress, 1.0f);
    EXPECT_FALSE(weapons->fire()) << "no shot while reloading";
    for (int k = 0; k < 30; ++k) engine.step(); // half of the second
    EXPECT_NEAR(launcher->reloadProgress, 0.5f, 0.02f);
    engine.clock().setTimeScale(0.0f);
    // Ten real seconds would be far more than the one-second reload needs, but at time scale 0
    // they add no game time.
    engine.step(10.0);
    EXPECT_NEAR(launcher->reloadProgress, 0.5f, 0.02f) << "a stopped clock stops the reload";
    engine.clock().setTimeScale(1.0f);
    engine.step();
    // 30 frames before the stop and 32 after it make 62, two more than the 60 in a second, so
    // rounding in the countdown cannot leave the reload unfinished.
    for (int k = 0; k < 31; ++k) engine.step();
    EXPECT_EQ(launcher->reloadProgress, 0.0f);
    EXPECT_EQ(launcher->ammo, 2);
    launcher->unlimited = true;
    // An empty launcher would otherwise refuse to fire; unlimited must override the count.
    launcher->ammo = 0;
    EXPECT_TRUE(weapons->fire());
    EXPECT_EQ(launcher->reloadProgress, 0.0f) << "unlimited ammunition never reloads";
}

// An enemy that engages chases the player's plane, breaks away when it has closed in, one side
// and then the other, and comes round again.
TEST_F(FlightKitTest, AnEngagingEnemyChasesBreaksAwayAndComesRound) {
    auto playerObject = std::make_shared<SceneObject>("Player");
    playerObject->setPosition({300, 100, 300});
    auto* control = playerObject->addComponent<FlightPlayerControl>();
    control->active = false; // holds still
    engine.scene().addRoot(playerObject);
    auto* ai = shooter->addComponent<FlightEnemyAI>();
    ai->engageRange = 1000.0f;
    ai->speed = 40.0f;
    ai->turnRate = 60.0f;
    ai->breakDistance = 40.0f;
    ai->breakTime = 2.0f;
    // The player is about 424 units away (300 along x and 300 along z), well inside the engage
    // range of 1000, so the chase can start at once.
    shooter->setPosition({0, 100, 0});
    damage->hitPoints = 100000; // the target plane ahead takes the shots that miss
    float closest = 1e9f;
    std::vector<int> sides;
    // 2400 frames are 40 seconds at 60 a second. At speed 40 the first approach takes about 10 of
    // them, which leaves time for further passes.
    for (int k = 0; k < 60 * 40; ++k) {
        engine.step();
        closest = std::min(closest, glm::length(shooter->position() - playerObject->position()));
        // A side is noted only while a break is under way and only when it differs from the last
        // one noted, so the many frames of one break give one entry. Two breaks to the same side
        // would also give one, so two entries already prove a change of side.
        if (ai->breaking > 0.0f && (sides.empty() || sides.back() != ai->breakSide)) sides.push_back(ai->breakSide);
    }
    // The break starts at 40 units; the other 5 are tolerance.
    EXPECT_LT(closest, 45.0f) << "it closed in";
    ASSERT_GE(sides.size(), 2u) << "it broke away more than once";
    // The entries differ by the way they are gathered; this also asks that they are opposite
    // values, such as 1 and -1.
    EXPECT_EQ(sides[0], -sides[1]) << "to the other side the next time";
}

} // namespace flightkittest
