/*
 * Finds component types by name, and operations by name within a type. The first operation look-up
 * builds an index over the type's own table and those of its bases; it points into these tables,
 * so they must not change afterwards. The registry is one shared map that takes in the engine's
 * types when it is made and others through add.
 */
#include "platform/core/ComponentType.hpp"

#include <unordered_map>

namespace platform {

// Per name, the first operation of that name in the tables (this type's first, then its bases'),
// and the first that takes no argument and the first that takes one.
struct ComponentType::OperationIndex {
    struct Entry {
        const Operation* first = nullptr;
        const Operation* bare = nullptr;
        const Operation* withArg = nullptr;
    };
    std::unordered_map<std::string_view, Entry> byName;
};

const ComponentType::OperationIndex& ComponentType::index() const {
    if (operationIndex) return *operationIndex;
    auto built = std::make_shared<OperationIndex>();
    // The type's own table comes first and filled slots are kept, so its operations hide those of
    // a base. If it has a bare Play and its base a Play with an argument, both stay reachable:
    // first and bare are its own, withArg is the base's.
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& o : t->operations) {
            auto& e = built->byName[o.name];
            if (!e.first) e.first = &o;
            const Operation*& kind = o.arg == ArgType::None ? e.bare : e.withArg;
            if (!kind) kind = &o;
        }
    operationIndex = std::move(built);
    return *operationIndex;
}

const Operation* ComponentType::findOperation(std::string_view opName) const {
    const auto& byName = index().byName;
    auto it = byName.find(opName);
    return it == byName.end() ? nullptr : it->second.first;
}

const Operation* ComponentType::findOperation(std::string_view opName, bool withArg) const {
    const auto& byName = index().byName;
    auto it = byName.find(opName);
    if (it == byName.end()) return nullptr;
    const OperationIndex::Entry& e = it->second;
    if (const Operation* fits = withArg ? e.withArg : e.bare) return fits;
    // Nothing fits, so the caller gets an operation of the other form rather than null.
    return e.first;
}

ComponentRegistry& ComponentRegistry::instance() {
    // Made at the first call, so registrations during static initialisation find it whichever
    // source file runs first.
    static ComponentRegistry registry;
    return registry;
}

// Passes itself along, because calling instance() from here would re-enter the initialisation of
// its static.
ComponentRegistry::ComponentRegistry() { registerEngineTypes(*this); }

bool ComponentRegistry::add(const ComponentType& type) {
    // A later type of the same name replaces the earlier one. Only the address is kept, so the
    // descriptor must live on, as the static in staticType() does.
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
