#include "platform/services/Input.hpp"

namespace platform {

Input::Input() {
    axes_.reserve(16);
    buttons_.reserve(16);
    keys_.reserve(16);
    staged_.reserve(10);
    touches_.reserve(10);
}

Input::Named* Input::findOrAdd(std::vector<Named>& list, std::string_view name) {
    for (auto& n : list)
        if (n.name == name) return &n;
    list.push_back(Named{std::string(name)});
    return &list.back();
}

const Input::Named* Input::find(const std::vector<Named>& list, std::string_view name) const {
    for (const auto& n : list)
        if (n.name == name) return &n;
    return nullptr;
}

void Input::setAxis(std::string_view name, float value) { findOrAdd(axes_, name)->value = value; }
void Input::setButton(std::string_view name, bool held) { findOrAdd(buttons_, name)->held = held; }
void Input::setKey(std::string_view name, bool held) { findOrAdd(keys_, name)->held = held; }
void Input::stageTouches(const std::vector<Touch>& touches) { staged_ = touches; }

void Input::beginFrame() {
    for (auto* list : {&buttons_, &keys_})
        for (auto& n : *list) {
            n.before = n.now;
            n.now = n.held;
        }
    touches_.swap(staged_);
    staged_.clear();
}

float Input::axis(std::string_view name) const {
    const Named* n = find(axes_, name);
    return n ? n->value : 0.0f;
}
bool Input::button(std::string_view name) const {
    const Named* n = find(buttons_, name);
    return n && n->now;
}
bool Input::buttonDown(std::string_view name) const {
    const Named* n = find(buttons_, name);
    return n && n->now && !n->before;
}
bool Input::buttonUp(std::string_view name) const {
    const Named* n = find(buttons_, name);
    return n && !n->now && n->before;
}
bool Input::key(std::string_view name) const {
    const Named* n = find(keys_, name);
    return n && n->now;
}
bool Input::keyDown(std::string_view name) const {
    const Named* n = find(keys_, name);
    return n && n->now && !n->before;
}
bool Input::keyUp(std::string_view name) const {
    const Named* n = find(keys_, name);
    return n && !n->now && n->before;
}

} // namespace platform
