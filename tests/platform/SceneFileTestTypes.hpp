/*
 * Declares small components whose methods just record what was done to them, in counters and
 * last-value members that can be inspected afterwards. Each describe hands members to a visitor by
 * name, as scene, required or runtime fields. An enum, a record and a map with its own JSON
 * conversion serve as field types for the probe.
 */
#pragma once
// Component types that exist only in the tests of scene files and field conversion: one field of
// every kind, operations of every argument type, a required reference, and a base/derived pair.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.hpp"

namespace sftest {

enum class Mode { Kill, Reach, Escort };
// The argument only selects the overload; its value is ignored. Names stand in enumerator order,
// so Mode::Reach, value 1, matches "Reach", and both lists must change together. The array is
// static, so the returned span stays valid after the call.
inline std::span<const std::string_view> enumNames(Mode) {
    static constexpr std::string_view names[] = {"Kill", "Reach", "Escort"};
    return names;
}

struct Goal {
    static constexpr const char* kRecordName = "Goal";
    Mode mode = Mode::Kill;
    int count = 1;
    platform::Ref<platform::SceneObject> target;
    bool done = false;
    void describe(platform::FieldVisitor& v) {
        v.scene("mode", mode);
        v.scene("count", count);
        v.required("target", target);
        v.runtime("done", done);
    }
};

// A map of named numbers that reads itself from a JSON object.
struct Params {
    static constexpr const char* kTypeName = "params";
    std::map<std::string, float> values;
    std::string fromJson(const nlohmann::json& j);
    nlohmann::json toJson() const;
};

class SfTarget : public platform::LogicComponent {
    FS_COMPONENT(SfTarget)
  public:
    int hits = 0;
    int total = 0;
    float scaled = 0.0f;
    bool flag = false;
    std::string said;
    // Only hits is shown to the visitor; what the other operations store can be read straight from
    // the public members.
    void describe(platform::FieldVisitor& v) override { v.runtime("hits", hits); }
    void Hit() { ++hits; }
    void Add(int n) { total += n; }
    void Scale(float f) { scaled = f; }
    void Flag(bool b) { flag = b; }
    void Say(std::string s) { said = std::move(s); }
};

class SfProbe : public platform::LogicComponent {
    FS_COMPONENT(SfProbe)
  public:
    // Shared by all probes and only raised by this class, so the number created over a stretch of
    // work is the difference between two readings.
    static int created; // onCreated calls, all probes together

    int count = 3;
    float speed = 1.5f;
    bool on = false;
    std::string label = "x";
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec3 offset{0.0f};
    glm::vec4 tint{1.0f};
    platform::Ref<platform::SceneObject> other;
    platform::Ref<SfTarget> target;
    platform::AudioClip* clip = nullptr;
    platform::Material* material = nullptr;
    platform::Texture* texture = nullptr;
    const platform::Prefab* spawn = nullptr;
    Mode mode = Mode::Kill;
    std::vector<int> numbers;
    std::vector<float> weights;
    std::vector<Goal> goals;
    std::vector<platform::Ref<platform::SceneObject>> points;
    std::vector<platform::Binding> onFire;
    Params params;
    int state = 0;

    void describe(platform::FieldVisitor& v) override;
    void onCreated() override { ++created; }
};

class SfNeedy : public platform::LogicComponent {
    FS_COMPONENT(SfNeedy)
  public:
    platform::Ref<platform::SceneObject> must;
    void describe(platform::FieldVisitor& v) override { v.required("must", must); }
};

class SfBase : public platform::LogicComponent {
    FS_COMPONENT(SfBase)
  public:
    int pings = 0;
    void Ping() { ++pings; }
};

// Inherits pings and Ping, so one instance carries both counters and each operation raises its
// own.
class SfDerived : public SfBase {
    FS_COMPONENT(SfDerived)
  public:
    int pongs = 0;
    void Pong() { ++pongs; }
};

} // namespace sftest
