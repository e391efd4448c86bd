// The on-screen joystick stand-in: sticks, drag pads and buttons follow the finger that landed
// on them, and a name without a working control falls back to the engine's input.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/packages/VirtualJoystick.hpp"
#include "platform/packages/VirtualJoystickButton.hpp"
#include "platform/packages/VirtualJoystickPad.hpp"
#include "platform/packages/VirtualJoystickStick.hpp"
#include "platform/ui/UIRect.hpp"

namespace {

using namespace platform;

// A stick around (200, 200), a pad over the right half, a fire button at (1000, 150), on 1280 x 720.
class VirtualJoystickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto scene = std::make_unique<Scene>(engine, "Sticks", -1);
        stick = place<VirtualJoystickStick>(*scene, "Stick", {0, 0}, {200, 200}, {200, 200});
        pad = place<VirtualJoystickPad>(*scene, "Pad", {1, 0.5f}, {-320, 0}, {640, 720});
        fire = place<VirtualJoystickButton>(*scene, "Fire", {0, 0}, {1000, 150}, {100, 100});
        engine.input().setScreen({1280.0f, 720.0f});
        engine.setScene(std::move(scene));
    }

    template <class T> T* place(Scene& scene, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        auto object = std::make_shared<SceneObject>(name);
        auto* rect = object->addComponent<UIRect>();
        rect->anchor = anchor;
        rect->position = position;
        rect->size = size;
        T* control = object->addComponent<T>();
        scene.addRoot(object);
        return control;
    }

    void frame(std::vector<Touch> touches = {}) {
        engine.input().stageTouches(touches);
        engine.step();
    }
    static Touch finger(int id, TouchPhase phase, glm::vec2 at, glm::vec2 moved = {0, 0}) {
        return Touch{id, at, moved, phase};
    }
    VirtualJoystick& sticks() { return engine.service<VirtualJoystick>(); }

    Engine engine;
    VirtualJoystickStick* stick = nullptr;
    VirtualJoystickPad* pad = nullptr;
    VirtualJoystickButton* fire = nullptr;
};

TEST_F(VirtualJoystickTest, StickFollowsItsFingerClampedAndWithADeadZone) {
    frame({finger(1, TouchPhase::Began, {250, 200})});
    EXPECT_FLOAT_EQ(sticks().axis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(sticks().axis("Vertical"), 0.0f);
    // Far past the rim, up and right: a unit vector.
    frame({finger(1, TouchPhase::Moved, {500, 500}, {250, 300})});
    EXPECT_NEAR(sticks().axis("Horizontal"), 0.70710677f, 1e-6f);
    EXPECT_NEAR(sticks().axis("Vertical"), 0.70710677f, 1e-6f);
    // Frames that report no touches leave the finger where it was; it belongs to the stick wherever it goes.
    frame();
    EXPECT_NEAR(sticks().axis("Vertical"), 0.70710677f, 1e-6f);
    frame({finger(1, TouchPhase::Moved, {205, 195})});
    EXPECT_FLOAT_EQ(sticks().axis("Horizontal"), 0.0f); // inside the dead zone
    frame({finger(1, TouchPhase::Ended, {205, 195})});
    engine.input().setAxis("Horizontal", -1.0f);
    frame();
    EXPECT_FLOAT_EQ(sticks().axis("Horizontal"), -1.0f); // let go: the engine's axis again
}

TEST_F(VirtualJoystickTest, PadGivesTheFingersStepAndRestsAtZero) {
    frame({finger(2, TouchPhase::Began, {900, 400})});
    EXPECT_FLOAT_EQ(sticks().axis("Mouse X"), 0.0f);
    frame({finger(2, TouchPhase::Moved, {930, 380}, {30, -20})});
    EXPECT_FLOAT_EQ(sticks().axis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(sticks().axis("Mouse Y"), -2.0f);
    frame({finger(2, TouchPhase::Stationary, {930, 380})});
    EXPECT_FLOAT_EQ(sticks().axis("Mouse X"), 0.0f);
    // A finger that landed elsewhere does not turn the view.
    frame({finger(2, TouchPhase::Ended, {930, 380}), finger(3, TouchPhase::Began, {100, 600})});
    frame({finger(3, TouchPhase::Moved, {900, 600}, {800, 0})});
    EXPECT_FLOAT_EQ(sticks().axis("Mouse X"), 0.0f);
}

TEST_F(VirtualJoystickTest, ButtonGoesDownOnceAndTakesNoFingerWhileDisabled) {
    frame({finger(4, TouchPhase::Began, {1000, 150})});
    EXPECT_TRUE(sticks().buttonDown("Fire1"));
    EXPECT_TRUE(sticks().button("Fire1"));
    frame({finger(4, TouchPhase::Stationary, {1000, 150})});
    EXPECT_FALSE(sticks().buttonDown("Fire1"));
    EXPECT_TRUE(sticks().button("Fire1"));
    frame({finger(4, TouchPhase::Ended, {1000, 150})});
    EXPECT_FALSE(sticks().button("Fire1"));

    fire->setEnabled(false);
    frame({finger(5, TouchPhase::Began, {1000, 150})});
    EXPECT_FALSE(sticks().buttonDown("Fire1"));
    // The engine's own button still counts.
    engine.input().setButton("Fire1", true);
    frame();
    EXPECT_TRUE(sticks().buttonDown("Fire1"));
}

TEST_F(VirtualJoystickTest, AHiddenControlLetsGoOfItsFinger) {
    frame({finger(1, TouchPhase::Began, {300, 200})});
    EXPECT_FLOAT_EQ(sticks().axis("Horizontal"), 1.0f);
    stick->object().setActive(false);
    frame();
    EXPECT_FLOAT_EQ(sticks().axis("Horizontal"), 0.0f);
    stick->object().setActive(true);
    frame();
    EXPECT_FLOAT_EQ(sticks().axis("Horizontal"), 0.0f);
}

} // namespace
