/*
 * Keeps one slot per name for its axis, button and key, and makes staged buttons, keys and touches
 * current in beginFrame. Axis values are not staged: they can be read as soon as they are set.
 */
#include "platform/services/Input.hpp"

namespace platform {

Input::Input() {
    names_.reserve(32);
    staged_.reserve(10);
    touches_.reserve(10);
}

InputId Input::id(std::string_view name) {
    if (InputId known = find(name); known.index >= 0) return known;
    // The id is the slot's place in names_, so both containers must grow together.
    const int index = static_cast<int>(names_.size());
    names_.emplace_back().name = name;
    ids_.emplace(std::string(name), index);
    return InputId{index};
}

InputId Input::find(std::string_view name) const {
    auto it = ids_.find(name);
    return it == ids_.end() ? InputId{} : InputId{it->second};
}

void Input::setAxis(std::string_view name, float value) { names_[at(id(name))].axis = value; }
void Input::setButton(std::string_view name, bool held) { names_[at(id(name))].button.staged = held; }
void Input::setKey(std::string_view name, bool held) { names_[at(id(name))].key.staged = held; }
void Input::stageTouches(const std::vector<Touch>& touches) { staged_ = touches; }

void Input::beginFrame() {
    for (Named& n : names_)
        for (Held* h : {&n.button, &n.key}) {
            // The old now must be saved first, or no edge would show. staged is kept, so a button
            // stays held until set to false.
            h->before = h->now;
            h->now = h->staged;
        }
    // Clearing after the swap ends a touch after one frame unless it is staged again.
    touches_.swap(staged_);
    staged_.clear();
}

} // namespace platform
