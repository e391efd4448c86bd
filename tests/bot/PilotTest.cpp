// The bot's pilot flies with the air battle's on-screen controls only: its thumbs land on the
// drawn stick, throttle and fire button, within its skill's reaction, and it takes only red
// planes for foes.

#include "bot/Pilot.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Platform.hpp"
#include "platform/data/SceneFile.hpp"
#include "view/ViewBuilder.hpp"

namespace {

constexpr glm::vec2 kScreen{1280, 720};
// Where the scene below draws its controls (bottom-left origin).
const view::ScreenRect kStick{30, 30, 280, 280};
const view::ScreenRect kThrottle{1135, 50, 110, 280};
const view::ScreenRect kFire{960, 50, 140, 140};

// An on-screen control as the air battle draws it: a faint picture with the joystick package's
// `kind` ("VirtualJoystickStick" or "VirtualJoystickButton") on it.
std::string control(const char* name, const char* kind, const char* anchor, const char* at, const char* size) {
    return std::string("{\"name\": \"") + name +
           "\", \"components\": [{\"type\": \"UIRect\", \"fields\": {\"anchor\": " + anchor + ", \"position\": " + at +
           ", \"size\": " + size +
           "}}, {\"type\": \"UIImage\", \"fields\": {\"color\": [1, 1, 1, 0.3]}}, {\"type\": \"" + kind + "\"}]}";
}

// A cockpit camera looking along +z, the air battle's controls, and one plane at `at`.
std::string sceneText(glm::vec3 at, const char* colour) {
    const std::string plane = "{\"name\": \"Bandit\", \"position\": [" + std::to_string(at.x) + ", " +
                              std::to_string(at.y) + ", " + std::to_string(at.z) +
                              "], \"components\": [{\"type\": \"Renderer\", \"fields\": {\"model\": \"plane\", "
                              "\"shape\": \"box\", \"color\": " +
                              colour + "}}]}";
    return R"({"scene": "Sky", "screen": [1280, 720], "objects": [
        {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"fieldOfView": 70}}]},
        {"name": "Canvas", "components": [{"type": "UIRect", "fields": {"anchor": [0.5, 0.5], "size": [1280, 720]}}],
         "children": [)" +
           control("FlightStick", "VirtualJoystickStick", "[0, 0]", "[170, 170]", "[280, 280]") + ",\n" +
           control("Throttle", "VirtualJoystickStick", "[1, 0]", "[-90, 190]", "[110, 280]") + ",\n" +
           control("Fire", "VirtualJoystickButton", "[1, 0]", "[-250, 120]", "[140, 140]") + "]},\n" + plane + "]}";
}

constexpr const char* kRed = "[0.6, 0.1, 0.1, 1]";
constexpr const char* kGrey = "[0.5, 0.5, 0.5, 1]";

class PilotTest : public ::testing::Test {
  protected:
    void load(glm::vec3 at, const char* colour) {
        std::vector<std::string> errors;
        auto scene = platform::SceneFile::loadText(engine_, sceneText(at, colour), "sky.json", "Sky", 0, errors);
        ASSERT_TRUE(scene) << ::testing::PrintToString(errors);
        scene_ = scene.get();
        engine_.setScene(std::move(scene));
    }
    // Flies `seconds` at 60 frames a second; every finger report goes to `fingers_`.
    void fly(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            now_ += 1.0 / 60.0;
            builder_.build(*scene_, engine_.gui(), kScreen, 1.0f / 60.0f, view_);
            hands_.clear();
            pilot_.act(view_, now_, hands_);
            for (const bot::Finger& f : hands_.fingers) fingers_.push_back({f, now_});
        }
    }
    struct Report {
        bot::Finger finger;
        double at;
    };
    // The first report of that finger and phase, or null.
    const Report* first(int id, bot::FingerPhase phase) const {
        for (const Report& r : fingers_)
            if (r.finger.id == id && r.finger.phase == phase) return &r;
        return nullptr;
    }
    // Where that finger was last reported.
    glm::vec2 last(int id) const {
        glm::vec2 p(-1.0f);
        for (const Report& r : fingers_)
            if (r.finger.id == id) p = r.finger.at;
        return p;
    }

    platform::Engine engine_;
    platform::Scene* scene_ = nullptr;
    view::ViewBuilder builder_;
    view::View view_;
    bot::Hands hands_;
    bot::Pilot pilot_{bot::Skill::of(bot::SkillLevel::Expert), 7};
    double now_ = 0.0;
    std::vector<Report> fingers_;
};

TEST_F(PilotTest, SteersTowardANearRedPlaneWithTheStickAndFiresWithTheButton) {
    load({40, 0, 200}, kRed); // to the right, within reach
    pilot_.begin();
    fly(1.0);
    const Report* stick = first(2, bot::FingerPhase::Began);
    ASSERT_NE(stick, nullptr);
    // Not before a person could react, and on the drawn stick.
    EXPECT_GE(stick->at, 0.12);
    EXPECT_TRUE(kStick.contains(stick->finger.at));
    // Pushed right, the way to the plane; the camera does not turn here, so it stays pushed.
    EXPECT_GT(last(2).x, kStick.centre().x + 30.0f);
    EXPECT_EQ(first(3, bot::FingerPhase::Began), nullptr); // not under the nose: no shot yet

    load({0, 0, 200}, kRed); // straight ahead
    fly(1.0);
    const Report* fire = first(3, bot::FingerPhase::Began);
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(kFire.contains(fire->finger.at));
    EXPECT_EQ(pilot_.shots(), 1);
    // Held, not tapped: the finger stays on the button.
    EXPECT_EQ(first(3, bot::FingerPhase::Ended), nullptr);

    pilot_.release(hands_);
    ASSERT_EQ(hands_.fingers.size(), 2u);
    for (const bot::Finger& f : hands_.fingers) EXPECT_EQ(f.phase, bot::FingerPhase::Ended);
}

TEST_F(PilotTest, PushesTheThrottleUpForAFarPlane) {
    load({0, 0, 900}, kRed);
    pilot_.begin();
    fly(1.5);
    const Report* throttle = first(3, bot::FingerPhase::Began);
    ASSERT_NE(throttle, nullptr);
    EXPECT_TRUE(kThrottle.contains(throttle->finger.at));
    EXPECT_GT(last(3).y, kThrottle.centre().y + 100.0f);
    EXPECT_EQ(pilot_.shots(), 0);
}

TEST_F(PilotTest, TakesAGreyPlaneForNoFoeAndBanksRoundToLook) {
    load({0, 0, 200}, kGrey);
    pilot_.begin();
    fly(1.0);
    EXPECT_EQ(first(3, bot::FingerPhase::Began), nullptr);
    EXPECT_EQ(pilot_.shots(), 0);
    ASSERT_NE(first(2, bot::FingerPhase::Began), nullptr);
    EXPECT_GT(last(2).x, kStick.centre().x + 100.0f); // hard round
}

} // namespace
