#pragma once
// The immediate GUI (frame step 9): layout, event and repaint passes over every component that
// draws one. Drivers queue a click between frames, by screen position or by a button's text.

#include <string>

#include <glm/vec2.hpp>

namespace platform {

class Scene;
class Input;

class Gui {
public:
    void queueClick(glm::vec2 screenPosition);
    void queueClickText(std::string buttonText);

    void runPasses(Scene& scene, const Input& input);
};

} // namespace platform
