#pragma once
// The frame's input: touches, named axes, buttons and keys, and the screen size. A driver (the
// scenario runner, the bot, a window) stages what it wants; beginFrame makes it current and
// computes the went-down / went-up edges against the previous frame.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    glm::vec2 position{0.0f}; // screen pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    Input();

    // Staging, between frames.
    void setAxis(std::string_view name, float value);
    void setButton(std::string_view name, bool held);
    void setKey(std::string_view name, bool held);
    // Touches for the next frame only.
    void stageTouches(const std::vector<Touch>& touches);
    void setScreen(glm::vec2 size) { screen_ = size; }

    // Frame step 2.
    void beginFrame();

    float axis(std::string_view name) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    bool key(std::string_view name) const;
    bool keyDown(std::string_view name) const;
    bool keyUp(std::string_view name) const;
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int i) const { return touches_.at(static_cast<std::size_t>(i)); }
    const std::vector<Touch>& touches() const { return touches_; }
    glm::vec2 screen() const { return screen_; }
    float screenWidth() const { return screen_.x; }
    float screenHeight() const { return screen_.y; }

  private:
    struct Named {
        std::string name;
        float value = 0.0f;  // axes
        bool held = false;   // staged state
        bool now = false;    // this frame
        bool before = false; // previous frame
    };
    Named* findOrAdd(std::vector<Named>& list, std::string_view name);
    const Named* find(const std::vector<Named>& list, std::string_view name) const;

    std::vector<Named> axes_;
    std::vector<Named> buttons_;
    std::vector<Named> keys_;
    std::vector<Touch> staged_;
    std::vector<Touch> touches_;
    glm::vec2 screen_{1280.0f, 720.0f};
};

} // namespace platform
