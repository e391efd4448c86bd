#pragma once
// A button's or slider's call into a component: target component, operation, optional argument.

#include <string>
#include <vector>

#include "platform/core/Operation.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

class LogicComponent;

struct Binding {
    Ref<LogicComponent> target;
    const Operation* op = nullptr;
    OpArg arg;               // the argument set in the scene, if any
    std::string description; // "Menu/MainMenu.Play", for diagnostics

    // Runs the operation. A slider passes its value as `dynamicArg`, used when the scene set none.
    void invoke(const OpArg* dynamicArg = nullptr) const;
};

void invokeAll(const std::vector<Binding>& bindings, const OpArg* dynamicArg = nullptr);

} // namespace platform
