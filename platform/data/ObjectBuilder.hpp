#pragma once
// Builds detached object trees from scene-file JSON, checking every key, and sets their
// components' fields in a second pass, once every object a reference may name exists.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/FieldJson.hpp"

namespace platform {

class SceneObject;
class LogicComponent;

class ObjectBuilder {
  public:
    // `where` starts every error: "scenes/gameplay.json: " or "scenes/gameplay.json: prefab ".
    ObjectBuilder(std::string where, std::vector<std::string>& errors)
        : where_(std::move(where)), errors_(&errors), firstError_(errors.size()) {}

    // A file this broken is not worth reading on: past this many errors the builder stops, so a
    // huge file of bad objects costs no more than a short one.
    static constexpr std::size_t kMaxErrors = 100;
    bool gaveUp() const { return gaveUp_; }

    // One object and its children, detached. `forcedName` (a prefab's) replaces the file's name.
    // Null only when `object` is not an object at all; other problems are reported and skipped.
    std::shared_ptr<SceneObject> build(const nlohmann::json& object, const std::string& label,
                                       const std::string& parentPath, const std::string& forcedName = "");
    // The objects of an array (the roots, or a parent's children); sibling names must be unique.
    // `label` names the array in messages ("objects", "children"); an object without a name shows
    // as its place in it ("Canvas/children[2]").
    std::vector<std::shared_ptr<SceneObject>> buildAll(const nlohmann::json& array, const std::string& label,
                                                       const std::string& parentPath);

    // Second pass: sets every component's fields; the JSON given to build() must still exist.
    void setFields(const FieldContext& ctx);

  private:
    struct PendingFields {
        LogicComponent* component;
        const nlohmann::json* fields; // null when the file sets none
        std::size_t pathIndex;        // its object's path in paths_
        const std::string* typeName;  // in the JSON
    };

    void error(const std::string& message);
    void addComponents(SceneObject& object, const nlohmann::json& list, const std::string& path, std::size_t pathIndex);

    std::string where_;
    std::vector<std::string>* errors_;
    std::vector<PendingFields> pending_;
    // Every object's path, for the messages of the second pass ("Canvas/Play").
    std::vector<std::string> paths_;
    std::size_t firstError_;
    bool gaveUp_ = false;
};

} // namespace platform
