#pragma once
// Retained-UI events (frame step 4): button presses, slider and scroll-bar changes and taps made
// by the frame's input, dispatched to their bindings. Drivers (the scenario runner, the bot)
// queue them between frames; touches that begin and end over a button press it too.
//
// What reaches what:
//   queued press   the object's UIButton clicks, if it is active, enabled and interactable
//   queued value   the object's UISlider (or UIScrollBar) takes the value, same conditions
//   queued tap     onTapReleased on every active, enabled component of the object
//   touch          Began and Ended over the same interactable button's UIRect clicks it (the
//                  topmost: the last created); Began and Ended over the same object's UIRect
//                  gives that object's components onTapReleased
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

    // Hit tests in screen pixels (origin bottom-left) on a screen of that size; null when nothing is there.
    static UIButton* buttonAt(const Scene& scene, glm::vec2 point, glm::vec2 screen);
    static SceneObject* rectObjectAt(const Scene& scene, glm::vec2 point, glm::vec2 screen);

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
