#pragma once
// Retained-UI events (frame step 4): button presses, slider and scroll-bar changes and taps made
// by the frame's input, dispatched to their bindings. Drivers (the scenario runner, the bot)
// queue them between frames; touches that begin and end over a button press it too.
//
// What reaches what:
//   queued press   the object's UIButton clicks, if it is active, enabled and interactable
//   queued value   the object's UISlider (or UIScrollBar) takes the value, same conditions
//   queued tap     onTapReleased on every active, enabled component of the object
//   touch          goes to the topmost element under it that takes touches, in draw order (the
//                  hierarchy walked depth first, later siblings over earlier ones): a button,
//                  or an image or text whose raycastTarget is set. The button that is that
//                  element, or holds it, clicks when the finger lifts over the same button and
//                  it is interactable; any other element takes the touch and nothing beneath
//                  fires. Began and Ended over the same topmost UIRect gives that object's
//                  components onTapReleased
// A queued event whose object is gone is skipped with a log line; an inactive object, a disabled
// component or a non-interactable control ignores it silently, as it would a finger.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.hpp"

namespace platform {

class Scene;
class Input;
class SceneObject;
class LogicComponent;
class UIButton;

class UiSystem {
  public:
    UiSystem();

    // Presses the button on `object` in the next frame's UI step; an inactive or
    // non-interactable button ignores it, as it would a finger.
    void queuePress(SceneObject& object);
    // Moves the slider (or scroll bar) on `object` to `value` in the next frame's UI step.
    void queueValue(SceneObject& object, float value);
    // An onTapReleased on `object` in the next frame's UI step.
    void queueTap(SceneObject& object);

    void dispatch(Scene& scene, const Input& input);

    // What a touch at `point` (screen pixels, origin bottom-left, on a screen of that size) meets.
    struct Hit {
        SceneObject* target = nullptr; // the topmost element that takes touches
        UIButton* button = nullptr;    // the button that is or holds `target`
        SceneObject* rect = nullptr;   // the topmost object with a UIRect there, for taps
    };
    static Hit hitAt(const Scene& scene, glm::vec2 point, glm::vec2 screen);
    // The button a finger there would press now: null when the touch is taken by anything else.
    static UIButton* buttonAt(const Scene& scene, glm::vec2 point, glm::vec2 screen);

  private:
    struct Pending {
        Ref<SceneObject> object;
        enum class Kind { Press, Value, Tap } kind;
        float value = 0.0f;
        std::string path; // for the log line when the object is gone by then
    };
    // What a finger went down on, kept until it lifts.
    struct HeldTouch {
        int id = 0;
        Ref<UIButton> button;
        Ref<SceneObject> tapObject;
    };

    void runPending(Scene& scene, const Pending& p);
    void handleTouches(const Scene& scene, const Input& input);
    void deliverTap(SceneObject& object);
    HeldTouch* held(int id);
    void release(int id);

    std::vector<Pending> pending_;
    std::vector<Pending> running_; // the frame's batch; what it queues waits for the next frame
    std::vector<HeldTouch> held_;
    std::vector<LogicComponent*> tapScratch_;
};

} // namespace platform
