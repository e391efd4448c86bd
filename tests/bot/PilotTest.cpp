// The bot's pilot over a hand-built sky: a plane flown by named input and one enemy plane that
// stands still where the pilot must turn, climb or fly on to meet it. It must shoot it down with
// the plane's own fire button, counting its shots and hits, and never dive into the ground.

#include "bot/Pilot.hpp"

#include <algorithm>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "bot/InputDriver.hpp"
#include "platform/Platform.hpp"
#include "platform/packages/FlightDamage.hpp"
#include "platform/packages/FlightLauncher.hpp"
#include "platform/packages/FlightPlayerControl.hpp"
#include "platform/packages/FlightWeaponController.hpp"

using namespace platform;

namespace {

struct Sky {
    Engine engine;
    Scene* scene = nullptr;
    SceneObject* plane = nullptr;
    Ref<SceneObject> enemy;

    Sky(glm::vec3 enemyAt, glm::vec3 planeAt) {
        auto s = std::make_unique<Scene>(engine, "Sky", -1);
        scene = s.get();
        engine.setScene(std::move(s));
        plane = root("Plane", planeAt, "Player");
        // Named otherwise than the defaults: the pilot must fly by what the control reads.
        auto* control = plane->addComponent<FlightPlayerControl>();
        control->turnAxis = "Rudder";
        control->pitchAxis = "Elevator";
        control->fireButton = "Trigger";
        plane->addComponent<BoxCollider>()->size = {10, 3, 8};
        auto gun = std::make_shared<SceneObject>("Cannon");
        gun->setLocalPosition({0, 0, 4});
        plane->addChild(gun);
        auto* launcher = gun->addComponent<FlightLauncher>();
        launcher->ammo = launcher->magazine = 60;
        launcher->range = 300.0f;
        plane->addComponent<FlightWeaponController>()->launchers.push_back(refTo(launcher));
        SceneObject* e = root("Enemy", enemyAt, "Enemy");
        e->addComponent<BoxCollider>()->size = {10, 3, 8};
        e->addComponent<FlightDamage>()->hitPoints = 50;
        enemy = e->ref();
    }
    SceneObject* root(const std::string& name, glm::vec3 at, const std::string& tag) {
        auto o = std::make_shared<SceneObject>(name);
        o->setLocalPosition(at);
        o->setTag(tag);
        return scene->addRoot(o);
    }
};

TEST(PilotTest, TurnsClimbsOrFliesOnToTheEnemyAndShootsItDownByTheNamedInputs) {
    struct Case {
        const char* where;
        glm::vec3 enemy;
        glm::vec3 plane;
    };
    for (const Case& c : {Case{"behind", {60, 100, -250}, {0, 100, 0}},
                          {"above to the left", {-150, 220, 150}, {0, 100, 0}},
                          {"far ahead", {0, 100, 1200}, {0, 100, 0}},
                          {"below the floor, from low", {100, 5, 300}, {0, 30, 0}}}) {
        Sky sky(c.enemy, c.plane);
        bot::Pilot pilot;
        bot::InputDriver driver;
        bot::FrameInput in;
        pilot.begin(*sky.scene);
        float lowest = sky.plane->position().y;
        for (int frame = 0; frame < 60 * 60 && sky.enemy; ++frame) {
            in.clear();
            pilot.act(sky.engine, in);
            ASSERT_EQ(driver.apply(sky.engine, in), "");
            sky.engine.step();
            lowest = std::min(lowest, sky.plane->position().y);
        }
        pilot.act(sky.engine, in); // it sees what its last shot did
        EXPECT_FALSE(sky.enemy) << c.where << ": still flying";
        EXPECT_EQ(pilot.downs(), 1) << c.where;
        EXPECT_EQ(pilot.hits(), 2) << c.where; // 25 a shot against 50
        EXPECT_GE(pilot.shots(), pilot.hits()) << c.where;
        EXPECT_GT(lowest, 10.0f) << c.where;
    }
}

} // namespace
