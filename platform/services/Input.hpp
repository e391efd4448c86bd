#pragma once
// The frame's input: touches, named axes, buttons and keys, and the screen size. A driver (the
// scenario runner, the bot, a window) stages what it wants; beginFrame makes it current and
// computes the went-down / went-up edges against the previous frame.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// A name of an axis, button or key, resolved once (Input::id): reading through it is an index,
// not a search by name. An id that was never resolved reads as an unknown name.
struct InputId {
    int index = -1;
};

class Input {
  public:
    Input();

    // The id of a name, the same for its axis, its button and its key; made on first asking.
    InputId id(std::string_view name);

    // Staging, between frames.
    void setAxis(std::string_view name, float value);
    void setButton(std::string_view name, bool held);
    void setKey(std::string_view name, bool held);
    // Touches for the next frame only.
    void stageTouches(const std::vector<Touch>& touches);
    void setScreen(glm::vec2 size) { screen_ = size; }

    // Frame step 2.
    void beginFrame();

    // By id, for what reads them every frame; by name, for the rest. An unknown name reads 0 / false.
    float axis(InputId id) const { return known(id) ? names_[at(id)].axis : 0.0f; }
    bool button(InputId id) const { return known(id) && names_[at(id)].button.now; }
    bool buttonDown(InputId id) const { return known(id) && names_[at(id)].button.wentDown(); }
    bool buttonUp(InputId id) const { return known(id) && names_[at(id)].button.wentUp(); }
    bool key(InputId id) const { return known(id) && names_[at(id)].key.now; }
    bool keyDown(InputId id) const { return known(id) && names_[at(id)].key.wentDown(); }
    bool keyUp(InputId id) const { return known(id) && names_[at(id)].key.wentUp(); }
    float axis(std::string_view name) const { return axis(find(name)); }
    bool button(std::string_view name) const { return button(find(name)); }
    bool buttonDown(std::string_view name) const { return buttonDown(find(name)); }
    bool buttonUp(std::string_view name) const { return buttonUp(find(name)); }
    bool key(std::string_view name) const { return key(find(name)); }
    bool keyDown(std::string_view name) const { return keyDown(find(name)); }
    bool keyUp(std::string_view name) const { return keyUp(find(name)); }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int i) const { return touches_.at(static_cast<std::size_t>(i)); }
    const std::vector<Touch>& touches() const { return touches_; }
    glm::vec2 screen() const { return screen_; }
    float screenWidth() const { return screen_.x; }
    float screenHeight() const { return screen_.y; }

  private:
    struct Held {
        bool staged = false; // as the driver set it
        bool now = false;    // this frame
        bool before = false; // previous frame
        bool wentDown() const { return now && !before; }
        bool wentUp() const { return !now && before; }
    };
    struct Named {
        std::string name;
        float axis = 0.0f;
        Held button;
        Held key;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    InputId find(std::string_view name) const;
    bool known(InputId id) const { return id.index >= 0 && at(id) < names_.size(); }
    static std::size_t at(InputId id) { return static_cast<std::size_t>(id.index); }

    std::vector<Named> names_; // an id is a place in this list; names are never dropped
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids_;
    std::vector<Touch> staged_;
    std::vector<Touch> touches_;
    glm::vec2 screen_{1280.0f, 720.0f};
};

} // namespace platform
