#include "platform/core/ComponentType.hpp"

namespace platform {

const Operation* ComponentType::findOperation(std::string_view opName) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& o : t->operations)
            if (o.name == opName) return &o;
    return nullptr;
}

const Operation* ComponentType::findOperation(std::string_view opName, bool withArg) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& o : t->operations)
            if (o.name == opName && (o.arg != ArgType::None) == withArg) return &o;
    return findOperation(opName);
}

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::ComponentRegistry() { registerEngineTypes(*this); }

bool ComponentRegistry::add(const ComponentType& type) {
    types_[std::string(type.name)] = &type;
    return true;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (const auto& [name, type] : types_) out.push_back(type);
    return out;
}

} // namespace platform
