/*
 * Supplies the parts of the test components that live outside their class bodies: reading and
 * writing a map of named numbers as JSON, the list of fields the probe shows to a visitor, and the
 * registration of each component with its callable operations.
 */
#include "SceneFileTestTypes.hpp"

#include "platform/data/JsonReader.hpp"

namespace sftest {

int SfProbe::created = 0;

// Returns an empty string on success and a message otherwise. Numbers gather in a local map first,
// so {"a": 1, "b": "x"} gives "b is not a number" and leaves the old values untouched; success
// replaces the whole map.
std::string Params::fromJson(const nlohmann::json& j) {
    if (!j.is_object()) return "expects an object of numbers";
    std::map<std::string, float> read;
    for (const auto& [key, value] : j.items()) {
        auto f = platform::toFloat32(value);
        if (!f) return key + " is not a number";
        read[key] = *f;
    }
    values = std::move(read);
    return {};
}

nlohmann::json Params::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : values) out[key] = value;
    return out;
}

void SfProbe::describe(platform::FieldVisitor& v) {
    v.scene("count", count);
    v.scene("speed", speed);
    v.scene("on", on);
    v.scene("label", label);
    v.scene("anchor", anchor);
    v.scene("offset", offset);
    v.scene("tint", tint);
    v.scene("other", other);
    v.scene("target", target);
    v.scene("clip", clip);
    v.scene("material", material);
    v.scene("texture", texture);
    v.scene("spawn", spawn);
    v.scene("mode", mode);
    v.scene("numbers", numbers);
    v.scene("weights", weights);
    v.scene("goals", goals);
    v.scene("points", points);
    v.scene("onFire", onFire);
    v.scene("params", params);
    v.runtime("state", state);
}

} // namespace sftest

using sftest::SfBase;
using sftest::SfDerived;
using sftest::SfNeedy;
using sftest::SfProbe;
using sftest::SfTarget;

// The macros are given bare class names, which the using lines above make visible at global scope.
FS_REGISTER_COMPONENT(SfTarget, platform::op<&SfTarget::Hit>("Hit"), platform::op<&SfTarget::Add>("Add"),
                      platform::op<&SfTarget::Scale>("Scale"), platform::op<&SfTarget::Flag>("Flag"),
                      platform::op<&SfTarget::Say>("Say"))
FS_REGISTER_COMPONENT(SfProbe)
FS_REGISTER_COMPONENT(SfNeedy)
FS_REGISTER_COMPONENT(SfBase, platform::op<&SfBase::Ping>("Ping"))
FS_REGISTER_DERIVED_COMPONENT(SfDerived, SfBase, platform::op<&SfDerived::Pong>("Pong"))
