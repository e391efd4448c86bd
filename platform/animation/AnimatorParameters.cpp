/*
 * Keeps typed parameters in a flat list searched by name, and converts that list from and to JSON.
 * The kind tells which of the fields f, b and i counts. Reading builds a second list through
 * declare and puts it in place once every entry has passed; writing gives the one-member objects
 * that reading accepts.
 */
#include "platform/animation/AnimatorParameters.hpp"

#include "platform/data/JsonReader.hpp"

namespace platform {

const char* kindName(AnimatorParameters::Kind kind) {
    switch (kind) {
    case AnimatorParameters::Kind::Float:
        return "float";
    case AnimatorParameters::Kind::Bool:
        return "bool";
    case AnimatorParameters::Kind::Int:
        return "int";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// Points into the vector: a later declare may reallocate it and leave the pointer dangling, so
// don't keep it.
AnimatorParameters::Parameter* AnimatorParameters::find(std::string_view name) {
    for (auto& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorParameters::Parameter* AnimatorParameters::find(std::string_view name) const {
    for (const auto& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

AnimatorParameters::Parameter& AnimatorParameters::declare(std::string_view name, Kind kind) {
    Parameter* p = find(name);
    if (!p) p = &list.emplace_back(Parameter{std::string(name)});
    // An existing parameter keeps its values and its count. A Float holding 0.5 that becomes an
    // Int reads as its own i, which is 0 if never set.
    p->kind = kind;
    return *p;
}

std::string AnimatorParameters::fromJson(const nlohmann::json& j) {
    if (j.is_null()) {
        list.clear();
        return {};
    }
    if (!j.is_object()) return R"(expected {"name": {"float": x} | {"bool": b} | {"int": n}, ...})";
    // Its entries start with sets at 0, so a successful read also forgets how often the old
    // parameters were set.
    AnimatorParameters read;
    for (const auto& [name, value] : j.items()) {
        const std::string where = "parameter \"" + name + "\": ";
        // Exactly one member, so that the kind is never ambiguous: {"float": 1, "int": 2} is
        // refused instead of one of them being picked.
        if (!value.is_object() || value.size() != 1)
            return where + R"(expected one of {"float": x}, {"bool": b}, {"int": n})";
        const auto only = value.begin(); // an iterator of the object itself, not of a temporary view
        const std::string& kind = only.key();
        const nlohmann::json& v = only.value();
        std::string why;
        if (kind == "float") {
            auto f = toFloat32(v, &why);
            if (!f) return where + why;
            read.declare(name, Kind::Float).f = *f;
        } else if (kind == "int") {
            auto n = toInt32(v, &why);
            if (!n) return where + why;
            read.declare(name, Kind::Int).i = *n;
        } else if (kind == "bool") {
            // Numbers are not taken for booleans: 0 and 1 are errors here.
            if (!v.is_boolean()) return where + "expected true or false";
            read.declare(name, Kind::Bool).b = v.get<bool>();
        } else {
            return where + "\"" + kind + "\" is not a kind (float, bool or int)";
        }
    }
    *this = std::move(read);
    return {};
}

nlohmann::json AnimatorParameters::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& p : list) {
        // Writes the current value under its kind; the set count is left out.
        switch (p.kind) {
        case Kind::Float:
            out[p.name] = {{"float", p.f}};
            break;
        case Kind::Bool:
            out[p.name] = {{"bool", p.b}};
            break;
        case Kind::Int:
            out[p.name] = {{"int", p.i}};
            break;
        }
    }
    return out;
}

} // namespace platform
