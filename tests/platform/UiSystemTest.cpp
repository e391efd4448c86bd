// Retained UI: slider values, queued presses and taps, and touches over buttons, panels and rectangles.

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIScrollBar.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIText.hpp"

namespace uitest {

using namespace platform;

// Keeps what reaches it: clicks through bindings, values, and taps.
class UiProbe : public LogicComponent {
    FS_COMPONENT(UiProbe)
  public:
    // Holds the names in the order the clicks came in. The tests compare the whole list, so a
    // click too many or one out of order fails just as a missing one does.
    std::vector<std::string> calls;
    std::vector<float> values;
    int taps = 0;
    void Say(std::string who) { calls.push_back(std::move(who)); }
    void Value(float v) { values.push_back(v); }
    void onTapReleased() override { ++taps; }
};
// The names given here are what bind() passes to findOperation(), so renaming "Say" or "Value"
// means changing the calls to bind() too.
FS_ENGINE_COMPONENT(UiProbe, op<&UiProbe::Say>("Say"), op<&UiProbe::Value>("Value"))

class UiSystemTest : public ::testing::Test {
  protected:
    // Raw pointers to the scene and the probe are taken before ownership moves to the engine. The
    // probe sits on a root of that scene, so it lasts no longer than the scene does.
    void SetUp() override {
        auto scene = std::make_unique<Scene>(engine, "Ui", -1);
        auto probeObject = std::make_shared<SceneObject>("Probe");
        probe = probeObject->addComponent<UiProbe>();
        scene->addRoot(probeObject);
        scene_ = scene.get();
        // The screen size fixes what `centre` has to be: half of 1280 x 720 is (640, 360).
        // Rectangles placed by an offset from the centre are touched at `centre` plus that offset.
        engine.input().setScreen({1280.0f, 720.0f});
        engine.setScene(std::move(scene));
    }

    // With the default empty argument the operation receives the value the control reports, which
    // is how the slider tests read it. A filled argument is passed in its place, as the buttons do
    // with their names.
    Binding bind(const char* op, OpArg arg = {}) {
        return Binding{refTo<LogicComponent>(probe), UiProbe::staticType().findOperation(op), std::move(arg), op};
    }

    // A button object at the screen centre plus `offset`; a click tells the probe its name.
    SceneObject* addButton(const std::string& name, glm::vec2 offset = {0, 0}, glm::vec2 size = {100, 30}) {
        auto object = std::make_shared<SceneObject>(name);
        auto* rect = object->addComponent<UIRect>();
        rect->position = offset;
        rect->size = size;
        object->addComponent<UIButton>()->onClick.push_back(bind("Say", OpArg{name}));
        // Roots added later lie on top of earlier ones, so the order of the calls to addButton and
        // addPanel decides which object a touch meets first.
        return scene_->addRoot(object);
    }

    // The limits are stored as given, so `lo` may be above `hi`. Its only binding has no argument,
    // so each notification appends the slider's value to probe->values.
    UISlider* addSlider(float lo, float hi, bool whole) {
        auto object = std::make_shared<SceneObject>("Slider");
        auto* s = object->addComponent<UISlider>();
        s->minValue = lo;
        s->maxValue = hi;
        s->wholeNumbers = whole;
        s->onValueChanged.push_back(bind("Value"));
        scene_->addRoot(object);
        return s;
    }

    // A root with a full image over a rectangle at the screen centre plus `offset`.
    SceneObject* addPanel(const std::string& name, glm::vec2 offset, glm::vec2 size) {
        auto object = std::make_shared<SceneObject>(name);
        auto* rect = object->addComponent<UIRect>();
        rect->position = offset;
        rect->size = size;
        // A fresh image is a touch target. The "Dialog" panel further down depends on this default
        // to block a click.
        object->addComponent<UIImage>();
        return scene_->addRoot(object);
    }

    // Stages one touch and runs one frame, so two calls in a row are two frames. That lets a test
    // change the scene between a finger going down and lifting.
    void touch(int id, glm::vec2 at, TouchPhase phase) {
        engine.input().stageTouches({Touch{id, at, {0, 0}, phase}});
        engine.step();
    }
    // Takes two frames, one for the press and one for the lift. Id 9 is used for no other touch
    // here, so a tap can't be mistaken for the end of a finger held under another id.
    void tap(glm::vec2 at) {
        touch(9, at, TouchPhase::Began);
        touch(9, at, TouchPhase::Ended);
    }

    // Declared before the pointers below, which own nothing: the engine holds the scene, and
    // through it the probe. Both pointers go stale once a test installs another scene.
    Engine engine;
    Scene* scene_ = nullptr;
    UiProbe* probe = nullptr;
    const glm::vec2 centre{640.0f, 360.0f};
};

TEST_F(UiSystemTest, SliderClampsAndRoundsHalfToEven) {
    struct Case {
        float lo, hi;
        bool whole;
        float in, stored;
    } cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1.0f},      {0, 1, false, -3.0f, 0.0f},
        {0, 5, true, 2.5f, 2.0f},    {0, 5, true, 3.5f, 4.0f},       {0, 5, true, 2.51f, 3.0f},
        {0, 5, true, 7.0f, 5.0f},    {-5, 0, true, -2.5f, -2.0f},    {1, 0, false, 0.5f, 0.5f}, // reversed range
        {1, 0, false, 2.0f, 1.0f},   {0.5f, 2.5f, true, 2.5f, 2.0f}, {0.5f, 2.5f, true, 0.5f, 1.0f},
    };
    for (const auto& c : cases) {
        UISlider* s = addSlider(c.lo, c.hi, c.whole);
        s->value = -1000.0f; // so that every case is a change
        s->setValue(c.in);
        EXPECT_FLOAT_EQ(s->value, c.stored)
            << "range " << c.lo << ".." << c.hi << " whole " << c.whole << " in " << c.in;
    }
}

TEST_F(UiSystemTest, SliderNotifiesOncePerChangeWithItsValue) {
    UISlider* s = addSlider(0, 10, true);
    // Trace of the two notifications: 3.2 rounds to 3 and is reported, 2.9 and 3.0 give 3 again
    // and are not, 8 is stored silently, NaN is dropped, and 12 becomes 10 and is reported.
    s->setValue(3.2f);
    s->setValue(2.9f); // rounds to the same 3
    s->setValue(3.0f);
    s->setValueWithoutNotify(8.0f);
    s->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s->value, 8.0f);
    s->setValue(12.0f); // clamps to 10: a change
    // Asserted, not just expected, because the next lines index into the vector.
    ASSERT_EQ(probe->values.size(), 2u);
    EXPECT_FLOAT_EQ(probe->values[0], 3.0f);
    EXPECT_FLOAT_EQ(probe->values[1], 10.0f);

    // An argument set in the scene wins over the slider's value.
    s->onValueChanged = {bind("Value", OpArg{0.5f})};
    // The slider moves to 4, yet the probe receives 0.5 from the binding.
    s->setValue(4.0f);
    EXPECT_FLOAT_EQ(probe->values.back(), 0.5f);
}

TEST_F(UiSystemTest, ScrollBarStaysWithinZeroAndOne) {
    auto object = std::make_shared<SceneObject>("Bar");
    auto* bar = object->addComponent<UIScrollBar>();
    bar->onValueChanged.push_back(bind("Value"));
    scene_->addRoot(object);
    // A queued value is applied by the next step and goes through the same limits as setValue: 1.7
    // is stored as 1. Setting 1 again is no change, and -0.5 becomes 0, which leaves the two
    // notifications 1 and 0.
    engine.ui().queueValue(*object, 1.7f);
    engine.step();
    EXPECT_FLOAT_EQ(bar->value, 1.0f);
    bar->setValue(1.0f);
    bar->setValue(-0.5f);
    EXPECT_EQ(probe->values, (std::vector<float>{1.0f, 0.0f}));
}

// Three buttons are unpressable for different reasons: an inactive parent, `interactable` off, and
// a disabled component. "Hidden" is not switched off itself, so the press has to look at its
// ancestors.
TEST_F(UiSystemTest, QueuedPressReachesOnlyAPressableButton) {
    SceneObject* ok = addButton("Ok");
    SceneObject* hidden = addButton("Hidden");
    SceneObject* locked = addButton("Locked");
    SceneObject* off = addButton("Off");
    auto parent = std::make_shared<SceneObject>("Panel");
    SceneObject* panel = scene_->addRoot(parent);
    hidden->setParent(panel);
    panel->setActive(false);
    locked->getComponent<UIButton>()->interactable = false;
    off->getComponent<UIButton>()->setEnabled(false);
    // Runs a frame before the log is measured, so lines that the setup may cause are not blamed on
    // the presses.
    engine.step();
    const auto linesBefore = engine.log().lines().size();

    for (SceneObject* o : {ok, hidden, locked, off}) engine.ui().queuePress(*o);
    EXPECT_TRUE(probe->calls.empty()) << "a press waits for the frame's UI step";
    engine.step();
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Ok"});
    EXPECT_EQ(engine.log().lines().size(), linesBefore) << "an ignored press is silent";
}

TEST_F(UiSystemTest, QueuedPressOnAGoneObjectIsLoggedAndSkipped) {
    SceneObject* gone = addButton("Gone");
    engine.ui().queuePress(*gone);
    // The object stays alive until the end of the frame, so a press queued before destroy() still
    // finds it and its click is delivered.
    engine.destroy(gone);
    engine.step(); // the press runs before the frame's destruction
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Gone"});

    // Queued, then its scene was replaced before the frame ran (the probe went with it).
    SceneObject* later = addButton("Later");
    engine.ui().queuePress(*later);
    // From here on `scene_` and `probe` no longer point at live objects, so the rest of the test
    // reads only the engine's log. The queue still knows the name "Later" for its message.
    engine.setScene(std::make_unique<Scene>(engine, "Next", -1));
    engine.step();
    // Guards the back() below, which is undefined on an empty list.
    ASSERT_FALSE(engine.log().lines().empty());
    EXPECT_EQ(engine.log().lines().back(), "press on Later: the object no longer exists; nothing done");
}

TEST_F(UiSystemTest, QueuedTapReachesEveryActiveComponent) {
    auto object = std::make_shared<SceneObject>("Tapped");
    auto* a = object->addComponent<UiProbe>();
    auto* b = object->addComponent<UiProbe>();
    auto* off = object->addComponent<UiProbe>();
    // Disables one component and leaves the object active, so the tap has to check the component
    // as well as its object.
    off->setEnabled(false);
    scene_->addRoot(object);
    engine.ui().queueTap(*object);
    engine.step();
    EXPECT_EQ(a->taps + b->taps, 2);
    EXPECT_EQ(off->taps, 0);
    // The fixture's probe sits on another object and must stay at zero: a queued tap is not
    // broadcast to the scene.
    EXPECT_EQ(probe->taps, 0);
}

TEST_F(UiSystemTest, TouchClicksOnlyWhenBeganAndEndedOverTheSameButton) {
    addButton("Left", {-200, 0});
    addButton("Right", {200, 0});
    // The buttons are 100 x 30, so "Left" covers x 390 to 490 and "Right" x 790 to 890. The centre
    // at x 640 lies in the gap between them.
    const glm::vec2 left = centre + glm::vec2(-200, 0), right = centre + glm::vec2(200, 0);

    touch(1, left, TouchPhase::Began);
    // Moves to (450, 365), still inside "Left", which ends at x 490 and y 375. Drifting within the
    // button keeps the click.
    touch(1, left + glm::vec2(10, 5), TouchPhase::Moved);
    EXPECT_TRUE(probe->calls.empty()) << "nothing before the finger lifts";
    touch(1, left + glm::vec2(10, 5), TouchPhase::Ended);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Left"});

    touch(2, left, TouchPhase::Began);
    touch(2, right, TouchPhase::Ended);  // slid off onto another button
    touch(3, centre, TouchPhase::Began); // began over nothing
    touch(3, right, TouchPhase::Ended);
    touch(4, right, TouchPhase::Began);
    touch(4, right, TouchPhase::Canceled);
    touch(4, right, TouchPhase::Ended); // an end after a cancel is no longer held
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Left"});
}

TEST_F(UiSystemTest, TouchGoesToTheTopmostButtonOnly) {
    addButton("Below", {0, 0}, {300, 100});
    // Both rectangles contain the centre. "Above" is added later and so lies on top.
    SceneObject* above = addButton("Above", {0, 0}, {100, 30});
    tap(centre);
    // A greyed-out button is still there under the finger: the one beneath stays untouched.
    above->getComponent<UIButton>()->interactable = false;
    tap(centre);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Above"}));

    // Made non-interactable while held: the lift does not click.
    above->getComponent<UIButton>()->interactable = true;
    touch(3, centre, TouchPhase::Began);
    above->getComponent<UIButton>()->interactable = false;
    touch(3, centre, TouchPhase::Ended);
    EXPECT_EQ(probe->calls.size(), 1u);

    // A disabled button component takes nothing; the one beneath gets the touch.
    above->getComponent<UIButton>()->setEnabled(false);
    tap(centre);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Above", "Below"}));
}

TEST_F(UiSystemTest, PanelsTakeTouchesAndShieldWhatLiesBeneath) {
    addButton("Play", {0, 0}, {300, 100});
    SceneObject* panel = addPanel("Panel", {0, 0}, {600, 400});
    SceneObject* text = addPanel("Caption", {0, 0}, {600, 400});
    // Leaves the text as the one enabled graphic on "Caption", so `textTarget` alone decides
    // whether this topmost object takes the touch.
    text->getComponent<UIImage>()->setEnabled(false);
    text->addComponent<UIText>();

    struct Case {
        const char* what;
        bool panelShown, imageTarget, textTarget;
        bool clicks;
    } cases[] = {
        {"a panel over the button takes the touch", true, true, false, false},
        {"an image that is no touch target lets it through", true, false, false, true},
        {"a hidden panel takes nothing", false, true, false, true},
        {"a label lets it through by default", false, true, false, true},
        {"a label marked as a touch target takes it", false, true, true, false},
    };
    for (const auto& c : cases) {
        // Each case sets all three switches and clears the calls, so no row depends on the one
        // before it. Both panels are larger than the button, so a tap at the centre passes through
        // them before it reaches "Play".
        panel->setActive(c.panelShown);
        panel->getComponent<UIImage>()->raycastTarget = c.imageTarget;
        text->getComponent<UIText>()->raycastTarget = c.textTarget;
        probe->calls.clear();
        tap(centre);
        EXPECT_EQ(probe->calls.size(), c.clicks ? 1u : 0u) << c.what;
    }
}

TEST_F(UiSystemTest, DrawOrderIsTheHierarchyAndPartsOfAButtonPressIt) {
    // Two stacked buttons under one canvas: the later sibling is on top, until the other is
    // brought to the front.
    auto canvas = std::make_shared<SceneObject>("Canvas");
    SceneObject* root = scene_->addRoot(canvas);
    SceneObject* first = addButton("First");
    SceneObject* second = addButton("Second");
    // Both buttons start as roots. The order of these two calls makes "Second" the later sibling,
    // and so the upper one.
    first->setParent(root);
    second->setParent(root);
    tap(centre);
    first->setAsLastSibling();
    tap(centre);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Second", "First"}));

    // An image inside a button is part of it: a touch there presses the button.
    SceneObject* icon = addPanel("Icon", {0, 0}, {40, 20});
    // As a child the icon is drawn over its button and is the first thing the finger meets. The
    // press has to pass from the image to the button above it in the hierarchy.
    icon->setParent(first);
    tap(centre);
    EXPECT_EQ(probe->calls.back(), "First");

    // A panel shown between the finger going down and lifting keeps the click from happening.
    touch(7, centre, TouchPhase::Began);
    addPanel("Dialog", {0, 0}, {600, 400});
    touch(7, centre, TouchPhase::Ended);
    // Still the three clicks "Second", "First" and "First": the new root lies over the button when
    // the finger lifts.
    EXPECT_EQ(probe->calls.size(), 3u);
}

TEST_F(UiSystemTest, TouchOverARectangleDeliversATap) {
    auto object = std::make_shared<SceneObject>("Picture");
    auto* rect = object->addComponent<UIRect>();
    rect->anchor = {0.0f, 1.0f}; // top-left corner of the screen
    rect->position = {60.0f, -40.0f};
    auto* tapped = object->addComponent<UiProbe>();
    scene_->addRoot(object);
    // The anchor gives (0, 720), and the position moves the centre to (60, 680). The size is left
    // at its default of 100 x 30, so the lower-left corner is (60 - 50, 680 - 15) = (10, 665),
    // with y growing upwards.
    EXPECT_EQ(rect->screenRect({1280, 720}), (Rect{10.0f, 665.0f, 100.0f, 30.0f}));

    const glm::vec2 inside{20.0f, 670.0f};
    touch(1, inside, TouchPhase::Began);
    touch(1, inside, TouchPhase::Ended);
    // The second finger lands inside but lifts at (500, 300), outside the rectangle, so it adds no
    // tap to the first one's.
    touch(2, inside, TouchPhase::Began);
    touch(2, {500.0f, 300.0f}, TouchPhase::Ended);
    EXPECT_EQ(tapped->taps, 1);
}

} // namespace uitest
