#pragma once
// Field reflection. Every component class describes its fields once, through describe(FieldVisitor&);
// the scene loader sets scene fields from it, the scenario runner reads and writes any field
// through it, and `fieldstrike components` prints it.

#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Binding.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "platform/data/Assets.hpp"

namespace platform {

class SceneObject;
class LogicComponent;
class FieldVisitor;
struct FieldRef;

// Scene: the scene may set it. Required: the scene must set it (a reference the game never tests).
// Runtime: state the component keeps itself; only scenarios read or write it.
enum class FieldKind { Scene, Required, Runtime };

struct ObjectRefField {
    Ref<SceneObject>* ref;
};
struct ComponentRefField {
    void* ref;
    const char* typeName;
    bool (*bind)(void* ref, SceneObject* object); // false when the object has no such component
    LogicComponent* (*get)(const void* ref);
    void (*clear)(void* ref);
};
struct AssetField {
    void* ptr;
    AssetKind kind;
    void (*set)(void* ptr, Asset* asset);
    Asset* (*get)(const void* ptr);
};
struct PrefabField {
    const Prefab** ptr;
};
struct EnumField {
    void* ptr;
    std::span<const std::string_view> names;
    int (*get)(const void* ptr);
    void (*set)(void* ptr, int value);
};
struct ArrayField {
    void* vec;
    std::size_t (*size)(const void* vec);
    void (*resize)(void* vec, std::size_t n);
    FieldRef (*at)(void* vec, std::size_t i);
    const char* elementType;
};
struct RecordField {
    void* record;
    const char* typeName;
    void (*describe)(void* record, FieldVisitor& visitor);
};
struct BindingsField {
    std::vector<Binding>* bindings;
};
// A value with a JSON shape of its own (an animator's parameter map): the type converts itself.
struct CustomField {
    void* ptr;
    const char* typeName;
    std::string (*fromJson)(void* ptr, const nlohmann::json& value); // "" or what is wrong
    nlohmann::json (*toJson)(const void* ptr);
};

struct FieldRef {
    std::variant<int*, float*, bool*, std::string*, glm::vec2*, glm::vec3*, glm::vec4*, ObjectRefField,
                 ComponentRefField, AssetField, PrefabField, EnumField, ArrayField, RecordField, BindingsField,
                 CustomField>
        slot;
};

// A short readable name of a field's type, as `fieldstrike components` prints it.
std::string fieldTypeName(const FieldRef& ref);

// A record (a plain struct of fields inside a component, such as an objective) describes its
// fields the same way and names itself: `static constexpr const char* kRecordName = "Objective";`.
template <class T>
concept Record = requires(T& t, FieldVisitor& v) {
    t.describe(v);
    { T::kRecordName } -> std::convertible_to<const char*>;
};

// Enumerations name their values with an `enumNames(E)` function found by lookup next to E.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { enumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

template <class T> const char* typeLabel();

inline FieldRef fieldRef(int& v) { return {&v}; }
inline FieldRef fieldRef(float& v) { return {&v}; }
inline FieldRef fieldRef(bool& v) { return {&v}; }
inline FieldRef fieldRef(std::string& v) { return {&v}; }
inline FieldRef fieldRef(glm::vec2& v) { return {&v}; }
inline FieldRef fieldRef(glm::vec3& v) { return {&v}; }
inline FieldRef fieldRef(glm::vec4& v) { return {&v}; }
inline FieldRef fieldRef(Ref<SceneObject>& v) { return {ObjectRefField{&v}}; }
inline FieldRef fieldRef(const Prefab*& v) { return {PrefabField{&v}}; }
inline FieldRef fieldRef(std::vector<Binding>& v) { return {BindingsField{&v}}; }

template <class T>
requires std::is_base_of_v<Asset, T> FieldRef fieldRef(T*& v) {
    return {AssetField{&v, assetKindOf<T>(), [](void* p, Asset* a) { *static_cast<T**>(p) = static_cast<T*>(a); },
                       [](const void* p) -> Asset* { return *static_cast<T* const*>(p); }}};
}

// A component class. SceneObject is ruled out first, so that Ref<SceneObject> (which has its own
// overload) never asks is_base_of about a class that may still be incomplete: clang rejects that.
template <class T>
concept ComponentClass = !std::is_same_v<T, SceneObject> && std::is_base_of_v<LogicComponent, T>;

template <ComponentClass T> FieldRef fieldRef(Ref<T>& v); // defined in SceneObject.hpp, which knows the object

template <NamedEnum E> FieldRef fieldRef(E& v) {
    return {EnumField{&v, enumNames(E{}), [](const void* p) { return static_cast<int>(*static_cast<const E*>(p)); },
                      [](void* p, int value) { *static_cast<E*>(p) = static_cast<E>(value); }}};
}

template <Record R> FieldRef fieldRef(R& v) {
    return {
        RecordField{&v, R::kRecordName, [](void* p, FieldVisitor& visitor) { static_cast<R*>(p)->describe(visitor); }}};
}

template <class T> FieldRef fieldRef(std::vector<T>& v);

// A type with its own JSON shape: `static constexpr const char* kTypeName`, plus
// `std::string fromJson(const nlohmann::json&)` and `nlohmann::json toJson() const`.
template <class T>
concept JsonValue = requires(T& t, const T& ct, const nlohmann::json& j) {
    { t.fromJson(j) } -> std::convertible_to<std::string>;
    { ct.toJson() } -> std::convertible_to<nlohmann::json>;
    { T::kTypeName } -> std::convertible_to<const char*>;
};
template <JsonValue T> FieldRef fieldRef(T& v) {
    return {CustomField{&v, T::kTypeName,
                        [](void* p, const nlohmann::json& j) { return static_cast<T*>(p)->fromJson(j); },
                        [](const void* p) { return static_cast<const T*>(p)->toJson(); }}};
}

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;
    // `description` is the field's one line for `fieldstrike components`.
    virtual void visit(std::string_view name, FieldKind kind, FieldRef ref, std::string_view description) = 0;

    // v.scene("speed", speed, "how fast it walks, in metres a second")
    template <class T> void scene(std::string_view name, T& value, std::string_view description = {}) {
        visit(name, FieldKind::Scene, fieldRef(value), description);
    }
    template <class T> void required(std::string_view name, T& value, std::string_view description = {}) {
        visit(name, FieldKind::Required, fieldRef(value), description);
    }
    template <class T> void runtime(std::string_view name, T& value, std::string_view description = {}) {
        visit(name, FieldKind::Runtime, fieldRef(value), description);
    }
};

template <class T> FieldRef fieldRef(std::vector<T>& v) {
    static_assert(!std::is_same_v<T, bool>, "std::vector<bool> has no addressable elements");
    return {ArrayField{&v, [](const void* p) { return static_cast<const std::vector<T>*>(p)->size(); },
                       [](void* p, std::size_t n) { static_cast<std::vector<T>*>(p)->resize(n); },
                       [](void* p, std::size_t i) { return fieldRef((*static_cast<std::vector<T>*>(p))[i]); },
                       typeLabel<T>()}};
}

template <class T> const char* typeLabel() {
    if constexpr (std::is_same_v<T, int>)
        return "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, std::string>)
        return "text";
    else if constexpr (std::is_same_v<T, glm::vec2>)
        return "vec2";
    else if constexpr (std::is_same_v<T, glm::vec3>)
        return "vec3";
    else if constexpr (std::is_same_v<T, glm::vec4>)
        return "vec4";
    else if constexpr (std::is_same_v<T, Ref<SceneObject>>)
        return "object";
    else if constexpr (std::is_same_v<T, const Prefab*>)
        return "prefab";
    else if constexpr (Record<T>)
        return T::kRecordName;
    else if constexpr (std::is_pointer_v<T>)
        return assetKindName(assetKindOf<std::remove_pointer_t<T>>());
    else if constexpr (requires { T::element_type::staticType(); })
        return T::element_type::staticType().name.data();
    else
        return "value";
}

} // namespace platform
