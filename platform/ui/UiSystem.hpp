#pragma once
// Retained-UI events (frame step 4): button presses, slider and scroll-bar changes and taps made
// by the frame's input, dispatched to their bindings. Drivers (the scenario runner, the bot)
// queue them between frames; touches that begin and end over a button press it too.

#include <vector>

#include "platform/Ref.hpp"

namespace platform {

class Scene;
class Input;
class SceneObject;

class UiSystem {
public:
    // Presses the button on `object` in the next frame's UI step; an inactive or
    // non-interactable button ignores it, as it would a finger.
    void queuePress(SceneObject& object);
    // Moves the slider (or scroll bar) on `object` to `value` in the next frame's UI step.
    void queueValue(SceneObject& object, float value);
    // An onTapReleased on `object` in the next frame's UI step.
    void queueTap(SceneObject& object);

    void dispatch(Scene& scene, const Input& input);

private:
    struct Pending {
        Ref<SceneObject> object;
        enum class Kind { Press, Value, Tap } kind;
        float value = 0.0f;
    };
    std::vector<Pending> pending_;
};

} // namespace platform
