#pragma once
// Converting component fields from and to JSON, by the rules of the scene file format. The scene
// loader, the scenario runner (`set`, `expect field`) and `fieldstrike components` all go through
// here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Field.hpp"

namespace platform {

class Scene;
class SceneObject;
class LogicComponent;

// What object paths, assets and prefabs resolve against.
struct FieldContext {
    Scene* scene = nullptr;            // assets, prefabs, and object paths from its roots
    SceneObject* prefabRoot = nullptr; // inside a prefab: paths from this root, "." being the root itself
};

// Sets a field from a JSON value. Returns "" or a short reason ("expects a whole number,
// found 2.5", "no object at path Canvas/Foo", "no clip named boom", "Canvas/Play has no UIText").
std::string setFieldFromJson(const FieldRef& ref, const nlohmann::json& value, const FieldContext& ctx);

// The same, keeping every problem apart (the loader reports each on its own line). A problem inside
// an array or a record starts with where it is: "[2].target: no object at path Foo".
// `sceneData`: the value comes from a scene file, where a record's runtime fields may not be set
// and its required fields must be.
void setFieldFromJson(const FieldRef& ref, const nlohmann::json& value, const FieldContext& ctx, bool sceneData,
                      std::vector<std::string>& problems);

// Reads a field as JSON: numbers, flags, texts, vectors as arrays, an object reference as its path
// (null when empty), a component reference as its object's path, an asset or prefab as its name,
// an enum as its name, records as objects, arrays as arrays, bindings as their descriptions.
nlohmann::json fieldToJson(const FieldRef& ref);

// Finds a field by name on a component (through describe()).
struct FoundField {
    FieldRef ref;
    FieldKind kind;
};
std::optional<FoundField> findField(LogicComponent& component, std::string_view name);

// Every field a component describes, in its order.
struct NamedField {
    std::string name;
    FieldKind kind;
    FieldRef ref;
    std::string_view description;
};
std::vector<NamedField> listFields(LogicComponent& component);
std::vector<NamedField> listFields(const RecordField& record);

// The same, kept for looking fields up by name while setting them: list() again for the next
// component reuses the room. The names are the ones describe() gave, valid while the component
// (or record) lives.
class FieldList {
  public:
    struct Entry {
        std::string_view name;
        FieldKind kind;
        FieldRef ref;
    };
    void list(LogicComponent& component);
    void list(const RecordField& record);
    // The field named `name`, or null; the last of that name when a type gives one twice.
    const Entry* find(std::string_view name) const;
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

// Resolves an object path as field values name objects: from the prefab root first when there is
// one ("." being that root), then from the scene's roots. Null when nothing is there.
SceneObject* resolveObjectPath(std::string_view path, const FieldContext& ctx);

// A JSON value as a short text for messages: `2.5`, `"boom"`, `an array of 2`, `an object`.
std::string describeJson(const nlohmann::json& value);

const char* fieldKindName(FieldKind kind);

} // namespace platform
