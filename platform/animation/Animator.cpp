/*
 * Guards the typed setters and getters with a check of name and kind. Setters go through writable,
 * which also counts the set, and getters through readable. On a mismatch both pass the name to
 * complain and return null, which a setter turns into no change and a getter into a zero value.
 */
#include "platform/animation/Animator.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"

namespace platform {

using Kind = AnimatorParameters::Kind;

void Animator::describe(FieldVisitor& v) {
    v.scene("parameters", parameters, "Declared parameters with their starting values");
}

void Animator::complain(std::string_view name, Kind kind, const AnimatorParameters::Parameter* found) const {
    // Without an object there is no path to log, so the name is not recorded either and can still
    // be reported later. The list holds names alone: after one complaint about a name, a different
    // mistake with it stays silent.
    if (!attached() || std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
    reported_.emplace_back(name);
    std::string line = object().path() + ": Animator ";
    if (found)
        line += "parameter \"" + std::string(name) + "\" is a " + kindName(found->kind) + ", not a " + kindName(kind);
    else
        line += "has no parameter \"" + std::string(name) + "\"";
    log(line + "; nothing done");
}

AnimatorParameters::Parameter* Animator::writable(std::string_view name, Kind kind) {
    AnimatorParameters::Parameter* p = parameters.find(name);
    if (p && p->kind == kind) {
        // Counts calls, not changes: setting the value it already has adds one, a call with the
        // wrong kind does not.
        ++p->sets;
        return p;
    }
    complain(name, kind, p);
    return nullptr;
}

const AnimatorParameters::Parameter* Animator::readable(std::string_view name, Kind kind) const {
    const AnimatorParameters::Parameter* p = parameters.find(name);
    if (p && p->kind == kind) return p;
    complain(name, kind, p);
    return nullptr;
}

void Animator::setFloat(std::string_view name, float value) {
    if (auto* p = writable(name, Kind::Float)) p->f = value;
}
float Animator::getFloat(std::string_view name) const {
    const auto* p = readable(name, Kind::Float);
    return p ? p->f : 0.0f;
}
void Animator::setBool(std::string_view name, bool value) {
    if (auto* p = writable(name, Kind::Bool)) p->b = value;
}
bool Animator::getBool(std::string_view name) const {
    const auto* p = readable(name, Kind::Bool);
    return p && p->b;
}
void Animator::setInteger(std::string_view name, int value) {
    if (auto* p = writable(name, Kind::Int)) p->i = value;
}
int Animator::getInteger(std::string_view name) const {
    const auto* p = readable(name, Kind::Int);
    return p ? p->i : 0;
}

// Looks past the kind and does not complain, so asking about an unknown name gives 0 and leaves
// reported_ alone.
int Animator::setCount(std::string_view name) const {
    const auto* p = parameters.find(name);
    return p ? p->sets : 0;
}

} // namespace platform

using platform::Animator;
// Needs the using declaration above, because the macro also turns its argument into the type's
// name; a qualified name would end up in it.
FS_ENGINE_COMPONENT(Animator, "A state-machine animator's float, bool and int parameters")
