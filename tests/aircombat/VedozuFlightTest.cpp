// The flyable plane's flight model, tick by tick: throttle and speed limits, yaw, the animator
// flags, the wheels' and weapons' debounce, the engine sound, the camera rig and the reset.

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "aircombat/VEDOZU_PLANE_SCRIPT.hpp"
#include "platform/Platform.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace {

using game::VEDOZU_PLANE_SCRIPT;
using platform::Animator;
using platform::AnimatorParameters;
using platform::SceneObject;

// Builds a small scene around the plane script in a real engine, drives it through named buttons
// and axes, and checks the script's fields, the animator flags and the object poses after each
// step. Every test starts from a new Plane, either directly or through runAll, so no held button
// or timer carries over. Input set with hold() or axis() stays until it is changed, and tick()
// lets the script see it. Some tests also write script fields between ticks to reach a state at
// once. Forward is negative here: a lower speed or throttle value means faster.
constexpr const char* kPlaneBools[] = {"VEDOZU PLANE IF FLYING FAST", "VEDOZU PLANE YAW LEFT BOOL",
                                       "VEDOZU PLANE YAW RIGHT BOOL", "VEDOZU PLANE EXAUST BOOL",
                                       "VEDOZU PLANE WHEELS BOOL",    "VEDOZU PLANE WEAPONS DOOR BOOL"};

// A plane with its animator, engine sound, rigid body, two cannons and camera rig. The first
// tick() also runs onBegin.
struct Plane {
    // The raw pointers kept below stay valid after the scene moves into the engine, because the
    // scene goes on holding the objects through shared pointers. The engine is a member, so it
    // exists before this body runs and outlives the scene's use of it.
    Plane() {
        auto scene = std::make_unique<platform::Scene>(engine, "Flight", -1);
        auto plane = std::make_shared<SceneObject>("VEDOZU PLANE");
        script = plane->addComponent<VEDOZU_PLANE_SCRIPT>();
        anim = plane->addComponent<Animator>();
        anim->parameters.declare("VEDOZU PLANE PITCH FLOAT", AnimatorParameters::Kind::Float);
        anim->parameters.declare("VEDOZU PLANE ROLL FLOAT", AnimatorParameters::Kind::Float);
        for (const char* b : kPlaneBools) anim->parameters.declare(b, AnimatorParameters::Kind::Bool);
        audio = plane->addComponent<platform::AudioSource>();
        body = plane->addComponent<platform::Rigidbody>();
        // With gravity on, the body would add a fall of its own to the motion, and the position
        // checks could no longer be put down to the script alone.
        body->setUseGravity(false);
        for (const char* name : {"VEDOZU CANNON ANIMATED", "VEDOZU CANNON ANIMATED (1)"}) {
            auto cannon = std::make_shared<SceneObject>(name);
            auto* a = cannon->addComponent<Animator>();
            a->parameters.declare("VEDOZU CANNON BOOL", AnimatorParameters::Kind::Bool);
            cannons.push_back(a);
            plane->addChild(cannon);
        }
        object = plane.get();
        scene->addRoot(plane);
        // The rig is a root of its own, not a child of the plane, so it inherits no pose: if it
        // stands where the plane does, the script put it there.
        auto rigObject = std::make_shared<SceneObject>("vedozu plane main camera parent object");
        rig = rigObject.get();
        scene->addRoot(rigObject);
        engine.setScene(std::move(scene));
    }

    void hold(const char* button, bool held) { engine.input().setButton(button, held); }
    void axis(const char* name, float value) { engine.input().setAxis(name, value); }
    // One step is one frame. The expected values that depend on time, such as 0.8 / 60 for the
    // engine sound, count on a sixtieth of a second for each.
    void tick(int n = 1) {
        for (int k = 0; k < n; ++k) engine.step();
    }
    bool flag(const char* name) const { return anim->getBool(name); }
    // True only while both cannons have their flag on; one alone gives false.
    bool cannonsDeployed() const {
        return cannons[0]->getBool("VEDOZU CANNON BOOL") && cannons[1]->getBool("VEDOZU CANNON BOOL");
    }

    platform::Engine engine;
    VEDOZU_PLANE_SCRIPT* script = nullptr;
    Animator* anim = nullptr;
    platform::AudioSource* audio = nullptr;
    platform::Rigidbody* body = nullptr;
    std::vector<Animator*> cannons;
    SceneObject* object = nullptr;
    SceneObject* rig = nullptr;
};

// One independent scenario: `what` labels its failures and `run` gets a plane that has not ticked
// yet.
struct Case {
    const char* what;
    std::function<void(Plane&)> run;
};

// Each case gets its own plane, so order does not matter. An ASSERT that fails inside a case
// returns from that case's lambda only, and the cases after it still run.
void runAll(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto plane = std::make_unique<Plane>();
        c.run(*plane);
    }
}

TEST(VedozuFlight, ThrottleAndSpeedLimits) {
    runAll({
        {"Y held from parked: the throttle falls 0.001 a tick until the plane flies; then the speed stays "
         "between -0.5 and -0.08",
         [](Plane& p) {
             p.hold("xbox y button", true);
             p.tick();
             EXPECT_FLOAT_EQ(p.script->forward_constant, -0.001f);
             EXPECT_TRUE(p.script->is_accelerating);
             int ticks = 1;
             // The count starts at 1 for the tick already made. The cap of 1000 ends the loop if
             // the plane never takes off, and the ASSERT after it then reports that instead of the
             // test hanging.
             while (!p.script->is_flying && ticks < 1000) {
                 EXPECT_GE(p.script->forward_speed, -0.08f) << "not flying yet at tick " << ticks;
                 p.tick();
                 ++ticks;
             }
             ASSERT_TRUE(p.script->is_flying);
             EXPECT_LT(p.script->forward_speed, -0.08f);
             // The tolerance covers the rounding that builds up when 0.001 is taken off once a
             // tick; after 50 ticks, for instance, the expected throttle is -0.05.
             EXPECT_NEAR(p.script->forward_constant, -0.001f * static_cast<float>(ticks), 1e-5f);
             EXPECT_LT(p.object->position().x, 0.0f) << "the nose is the plane's -x";
             p.hold("xbox y button", false);
             // Each tick clamps to -0.08 and then lets the drag take 0.0001 off.
             for (int k = 0; k < 400; ++k) {
                 p.tick();
                 ASSERT_LE(p.script->forward_speed, -0.0799f + 1e-6f) << "released for " << k << " ticks";
             }
             EXPECT_NEAR(p.script->forward_speed, -0.0799f, 1e-6f) << "drag stops at the flying minimum";
             // The throttle is compared exactly: after release it must come back to zero itself,
             // not to a small remainder that would keep pushing the plane.
             EXPECT_EQ(p.script->forward_constant, 0.0f);
             EXPECT_FALSE(p.script->is_accelerating);
         }},
        {"Y held at top speed: the speed stays at -0.5 and the throttle stops changing",
         [](Plane& p) {
             p.hold("xbox y button", true);
             p.tick(700);
             EXPECT_FLOAT_EQ(p.script->forward_speed, -0.5f);
             const float throttle = p.script->forward_constant;
             p.tick(5);
             // An exact comparison over five ticks: a single further step of 0.001 would show.
             EXPECT_EQ(p.script->forward_constant, throttle);
             EXPECT_TRUE(p.script->is_accelerating) << "keeps its last value";
         }},
        {"A and Y together: the throttle changes by -0.0005 a tick and ends accelerating",
         [](Plane& p) {
             p.hold("xbox y button", true);
             p.hold("xbox a button", true);
             p.tick(10);
             // Ten ticks at -0.0005 make -0.005, half of the -0.010 that Y alone would reach in
             // the same time.
             EXPECT_NEAR(p.script->forward_constant, -0.005f, 1e-6f);
             EXPECT_TRUE(p.script->is_accelerating);
         }},
        {"A alone on the ground: the speed never goes above 0",
         [](Plane& p) {
             p.hold("xbox a button", true);
             p.tick(120);
             EXPECT_EQ(p.script->forward_speed, 0.0f);
             EXPECT_FALSE(p.script->is_flying);
         }},
        {"the engine sound follows the pitch level of the tick before",
         [](Plane& p) {
             p.tick();
             EXPECT_FLOAT_EQ(p.audio->pitch, 2.0f);
             EXPECT_FLOAT_EQ(p.audio->volume, 0.2f);
             // These fields are set by hand after the first tick, so that onBegin is already over
             // and the next tick starts from exactly this state.
             p.script->is_flying = true;
             p.script->is_accelerating = false;
             p.script->plane_enginesound_pitch = 1.6f;
             p.tick();
             EXPECT_FLOAT_EQ(p.audio->pitch, 2.6f);
             // The tick plays the level it finds, 1.6 heard as pitch 2.6, and only then lowers it
             // by 0.8 a second: 1.6 - 0.0133 leaves about 1.5867 for the next tick.
             EXPECT_NEAR(p.script->plane_enginesound_pitch, 1.6f - 0.8f / 60.0f, 1e-5f);
         }},
    });
}

TEST(VedozuFlight, AnimatorFlagsAndRates) {
    runAll({
        {"both bumpers: yaw +0.2 a frame and both yaw flags on",
         [](Plane& p) {
             p.hold("xbox left bumper", true);
             p.hold("xbox right bumper", true);
             p.tick();
             // The bumpers do not cancel out: with both held the yaw is still +0.2, while each one
             // raises its own flag.
             EXPECT_FLOAT_EQ(p.script->yaw_speed, 0.2f);
             EXPECT_TRUE(p.flag("VEDOZU PLANE YAW LEFT BOOL"));
             EXPECT_TRUE(p.flag("VEDOZU PLANE YAW RIGHT BOOL"));
             p.hold("xbox left bumper", false);
             p.hold("xbox right bumper", false);
             p.tick();
             EXPECT_EQ(p.script->yaw_speed, 0.0f);
             EXPECT_FALSE(p.flag("VEDOZU PLANE YAW LEFT BOOL"));
         }},
        {"the sticks set the rates that turn the plane on the next tick",
         [](Plane& p) {
             p.axis("Horizontal", 0.5f);
             p.axis("Vertical", -1.0f);
             p.tick();
             // Half a stick gives a roll of 1.0, so roll is twice the axis value, while pitch
             // equals it: -1 gives -1.0.
             EXPECT_FLOAT_EQ(p.script->roll_speed, 1.0f);
             EXPECT_FLOAT_EQ(p.script->pitch_speed, -1.0f);
             EXPECT_EQ(p.object->rotation(), glm::quat(1, 0, 0, 0)) << "this tick turned by the old rates";
             // The sticks are centred before the second tick, so the turn it makes can come only
             // from the rates stored by the first.
             p.axis("Horizontal", 0.0f);
             p.axis("Vertical", 0.0f);
             p.tick();
             const glm::quat want = glm::angleAxis(glm::radians(1.0f), glm::vec3(1, 0, 0)) *
                                    glm::angleAxis(glm::radians(-1.0f), glm::vec3(0, 0, 1));
             // The tolerance is tight enough to notice one missing degree: that would bring the
             // dot product down to cos(0.5°), about 0.99996.
             EXPECT_NEAR(glm::dot(p.object->rotation(), want), 1.0f, 1e-6f);
         }},
        {"exhaust builds 0.1 a tick with Y and its flag comes on above 1.3",
         [](Plane& p) {
             p.hold("xbox y button", true);
             // Twelve ticks add 1.2 and fourteen add 1.4, one on each side of the 1.3 threshold.
             // The thirteenth is not checked, since its float sum lands on the threshold itself,
             // where rounding decides.
             p.tick(12);
             EXPECT_FALSE(p.flag("VEDOZU PLANE EXAUST BOOL"));
             p.tick(2);
             EXPECT_TRUE(p.flag("VEDOZU PLANE EXAUST BOOL"));
             p.tick(20);
             // Twenty more ticks would add another 2.0, so a value near 2 shows the build-up is
             // capped. The margin leaves room for one step of 0.1 past the cap.
             EXPECT_NEAR(p.script->exaustfloat, 2.0f, 0.11f);
             p.hold("xbox y button", false);
             p.tick(4);
             EXPECT_FALSE(p.flag("VEDOZU PLANE EXAUST BOOL"));
         }},
    });
}

// The limit is inclusive: -0.15 counts as fast and the slightly slower -0.1499 does not.
TEST(VedozuFlight, FlyingFastFlagAtTheStallSpeed) {
    struct Row {
        float speed;
        bool fast;
    } rows[] = {{-0.15f, true}, {-0.1499f, false}, {-0.3f, true}};
    for (const Row& r : rows) {
        Plane p;
        // Lets onBegin run first, so that it cannot touch the values set by hand below.
        p.tick();
        p.script->forward_speed = r.speed;
        p.script->is_flying = true;
        p.script->gyrotiming = 0.05f; // this tick sends the animator values
        p.tick();
        EXPECT_EQ(p.flag("VEDOZU PLANE IF FLYING FAST"), r.fast) << r.speed;
        // The timer going back to zero shows that the values were sent on this tick. Without it,
        // the row that expects false could pass on a flag that was never written.
        EXPECT_EQ(p.script->gyrotiming, 0.0f);
    }
}

// The pad is an axis, and the script compares it with exact values: -1 flips the wheels and 0 arms
// the next flip. A select value of 1 means retracted, with the animator flag off.
TEST(VedozuFlight, WheelsToggleOnExactDpadValues) {
    Plane p;
    p.tick();
    p.axis("Dpad down button", -0.99f);
    p.tick(3);
    EXPECT_EQ(p.script->dpad_down_select, 0) << "only exactly -1 toggles";
    p.axis("Dpad down button", -1.0f);
    p.tick();
    EXPECT_EQ(p.script->dpad_down_select, 1);
    EXPECT_FALSE(p.flag("VEDOZU PLANE WHEELS BOOL")) << "retracted";
    // 80 ticks is longer than the 51-tick debounce, so this shows that the timer running out is
    // not enough: the pad has to be released as well.
    p.tick(80);
    EXPECT_EQ(p.script->dpad_down_select, 1) << "held, it flips once";
    p.axis("Dpad down button", -0.01f);
    p.tick();
    // The timer ran out long ago, so the leftover -0.01 on the axis is all that keeps the pad from
    // arming.
    EXPECT_FALSE(p.script->dpad_down_ready) << "only exactly 0 re-arms";
    p.axis("Dpad down button", 0.0f);
    p.tick();
    EXPECT_TRUE(p.script->dpad_down_ready);
    p.axis("Dpad down button", -1.0f);
    p.tick();
    EXPECT_EQ(p.script->dpad_down_select, 0);
    EXPECT_TRUE(p.flag("VEDOZU PLANE WHEELS BOOL")) << "extended again";

    // The debounce: 51 ticks of the timer before a released pad re-arms.
    p.axis("Dpad down button", 0.0f);
    // This time the pad is released straight after the flip, so only the timer holds it back: 50
    // ticks are one too few and the next one arms it.
    p.tick(50);
    EXPECT_FALSE(p.script->dpad_down_ready);
    p.tick();
    EXPECT_TRUE(p.script->dpad_down_ready);
}

TEST(VedozuFlight, WeaponsDoorTimer) {
    Plane p;
    p.tick();
    p.hold("xbox x button", true);
    p.tick();
    EXPECT_EQ(p.script->xbutton_current, 1);
    EXPECT_TRUE(p.flag("VEDOZU PLANE WEAPONS DOOR BOOL"));
    EXPECT_TRUE(p.cannonsDeployed());
    p.tick(3);
    EXPECT_EQ(p.script->xbutton_current, 1) << "a held button flips once";
    p.hold("xbox x button", false);
    // The release has to be seen by a tick of its own; without it the second press would look like
    // the same held button and flip nothing.
    p.tick(); // the last deploying tick was the one before
    p.hold("xbox x button", true);
    p.tick(); // second tick after it: stowed state, the door still waits
    EXPECT_EQ(p.script->xbutton_current, 0);
    p.tick(3);
    EXPECT_TRUE(p.flag("VEDOZU PLANE WEAPONS DOOR BOOL")) << "fifth tick after the last deploying one";
    p.tick();
    EXPECT_FALSE(p.flag("VEDOZU PLANE WEAPONS DOOR BOOL")) << "the sixth stows";
    EXPECT_FALSE(p.cannonsDeployed());
    EXPECT_EQ(p.script->delaytime_forcannonweapondoor, 0.0f);
}

// The rig's angles are the plane's in the order Z, then X, then Y, with the stick's offsets added
// to Y and Z: turned about two axes, with both offsets, the rig points where that order puts it.
TEST(VedozuFlight, CameraRigFollowsWithTheRightStickOffset) {
    // Takes degrees. In a quaternion product the rightmost turn acts first, so Y * X * Z turns
    // about Z, then X, then Y.
    auto turn = [](float x, float y, float z) {
        return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) *
               glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
               glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
    };
    // The angle in degrees between two rotations. The absolute value is needed because q and -q
    // are the same rotation, and the min because rounding can push the dot product just above 1,
    // where acos gives NaN.
    auto apart = [](const glm::quat& a, const glm::quat& b) {
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
    };
    Plane p;
    p.object->setPosition({10, 20, 30});
    // Three different angles, so that a swapped axis or a wrong order cannot give the right pose
    // by chance.
    p.object->setRotation(turn(20, 30, 10));
    p.tick();
    EXPECT_EQ(p.rig->position(), glm::vec3(10, 20, 30));
    EXPECT_NEAR(p.script->plane_rot_X, 20.0f, 1e-3f);
    EXPECT_NEAR(p.script->plane_rot_Y, 30.0f, 1e-3f);
    EXPECT_NEAR(p.script->plane_rot_Z, 10.0f, 1e-3f);
    EXPECT_LT(apart(p.rig->rotation(), p.object->rotation()), 0.1f) << "a centred stick copies the plane's rotation";

    p.axis("Horizontal right stick", 0.5f);
    p.axis("Vertical right stick", -0.25f);
    p.tick();
    // The field holds the sum, not the stick alone: 179 degrees times 0.5 is 89.5, plus the
    // plane's 30 makes 119.5. The vertical one is 179 times -0.25, or -44.75, plus 10, which makes
    // -34.75.
    EXPECT_NEAR(p.script->right_stick_horizontal, 89.5f + 30.0f, 1e-3f);
    EXPECT_NEAR(p.script->right_stick_vertical, -44.75f + 10.0f, 1e-3f);
    EXPECT_LT(apart(p.rig->rotation(), turn(20, 30 + 89.5f, 10 - 44.75f)), 0.1f);
}

TEST(VedozuFlight, AnyCollisionResetsThePlaneAndKeepsTheRest) {
    Plane p;
    p.hold("xbox y button", true);
    p.hold("xbox x button", true);
    p.axis("Horizontal", 1.0f);
    p.tick(150);
    ASSERT_TRUE(p.script->is_flying);
    const float throttle = p.script->forward_constant;
    // An empty collision, with nothing said about what was hit: the reset must not depend on it.
    // The handler is called directly and no tick follows, so the checks see exactly what it left
    // behind.
    platform::Collision touch;
    p.script->onHit(touch);
    EXPECT_EQ(p.object->position(), glm::vec3(203, 55, 180));
    EXPECT_NEAR(std::abs(glm::dot(p.object->rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
    EXPECT_EQ(p.script->forward_speed, 0.0f);
    EXPECT_FALSE(p.script->is_flying);
    EXPECT_FALSE(p.body->isKinematic()) << "kinematic only around the reset";
    EXPECT_EQ(p.script->forward_constant, throttle);
    EXPECT_EQ(p.script->xbutton_current, 1);
    // Full stick times two, still stored: the reset stops the plane but leaves the turning rates
    // as the last tick set them.
    EXPECT_FLOAT_EQ(p.script->roll_speed, 2.0f);
}

} // namespace
