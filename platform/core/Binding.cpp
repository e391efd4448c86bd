/*
 * Runs calls wired up in the scene, each on its target component. A binding without a target or an
 * operation is reported by its description and skipped, so the rest of a list still runs.
 */
#include "platform/core/Binding.hpp"

#include "platform/core/LogicComponent.hpp"

namespace platform {

void Binding::invoke(const OpArg* dynamicArg) const {
    LogicComponent* c = target.get();
    if (!c || !op) {
        detail::reportMissingRef(description.c_str());
        return;
    }
    const bool useDynamic = dynamicArg && std::holds_alternative<std::monostate>(arg);
    op->call(*c, useDynamic ? *dynamicArg : arg);
}

void invokeAll(const std::vector<Binding>& bindings, const OpArg* dynamicArg) {
    for (const auto& b : bindings) b.invoke(dynamicArg);
}

} // namespace platform
