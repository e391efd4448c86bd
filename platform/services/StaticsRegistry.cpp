/*
 * Looks up statics by name and runs the closures stored for each, which refer to the variable
 * itself, so it must still exist when they run.
 */
#include "platform/services/StaticsRegistry.hpp"

namespace platform {

StaticsRegistry& StaticsRegistry::instance() {
    // Built on the first call, so static initialisers can register in whatever order they run.
    static StaticsRegistry registry;
    return registry;
}

bool StaticsRegistry::has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

nlohmann::json StaticsRegistry::read(std::string_view name) const {
    auto it = entries_.find(name);
    // An unknown name reads as JSON null.
    return it == entries_.end() ? nlohmann::json() : it->second.read();
}

std::string StaticsRegistry::write(std::string_view name, const nlohmann::json& value) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return "no static named \"" + std::string(name) + "\"";
    std::string error = it->second.write(value);
    // An empty error means success; otherwise the name goes in front, as in "Name expects a
    // number".
    return error.empty() ? error : std::string(name) + " " + error;
}

void StaticsRegistry::resetAll() {
    // Restores the value each variable had when it was added.
    for (auto& [name, e] : entries_) e.reset();
}

std::vector<std::string> StaticsRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, e] : entries_) out.push_back(name);
    return out;
}

int* StaticsRegistry::intVariable(std::string_view name) const {
    auto it = entries_.find(name);
    // Also null for a registered static of another type, since add sets intAddress only for int.
    return it == entries_.end() ? nullptr : it->second.intAddress;
}

} // namespace platform
