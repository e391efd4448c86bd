#pragma once
// Retained-UI events (frame step 4): button presses and slider or scroll-bar changes made by the
// frame's input, dispatched to their bindings.

namespace platform {

class Scene;
class Input;

class UiSystem {
public:
    void dispatch(Scene& scene, const Input& input);
};

} // namespace platform
