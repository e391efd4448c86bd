#pragma once
// The immediate GUI (frame step 9): layout, event and repaint passes over every component that
// draws one.

namespace platform {

class Scene;
class Input;

class Gui {
public:
    void runPasses(Scene& scene, const Input& input);
};

} // namespace platform
