#include "platform/data/ObjectBuilder.hpp"

#include <set>

#include "platform/core/ComponentType.hpp"
#include "platform/core/LogicComponent.hpp"
#include "platform/core/SceneObject.hpp"

namespace platform {

using nlohmann::json;

namespace {

bool knownObjectKey(const std::string& key) {
    for (const char* k : {"name", "tag", "active", "position", "rotation", "scale", "components", "children"})
        if (key == k) return true;
    return false;
}

// A problem inside an array or record already starts with where it is ("[2].target: ...").
std::string joined(const std::string& where, const std::string& problem) {
    if (!problem.empty() && (problem[0] == '[' || problem[0] == '.')) return where + problem;
    return where + ": " + problem;
}

} // namespace

void ObjectBuilder::error(const std::string& message) {
    if (gaveUp_) return;
    if (errors_->size() - firstError_ >= kMaxErrors) {
        gaveUp_ = true;
        errors_->push_back(where_ + "more than " + std::to_string(kMaxErrors) +
                           " errors; the rest of the file is not checked");
        return;
    }
    errors_->push_back(message);
}

std::vector<std::shared_ptr<SceneObject>> ObjectBuilder::buildAll(const json& array, const std::string& label,
                                                                  const std::string& parentPath) {
    std::vector<std::shared_ptr<SceneObject>> out;
    if (!array.is_array()) {
        error(where_ + (parentPath.empty() ? "" : parentPath + ": ") + label + ": expects an array of objects, found " +
              describeJson(array));
        return out;
    }
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < array.size() && !gaveUp_; ++i) {
        auto object = build(array[i], label + "[" + std::to_string(i) + "]", parentPath);
        if (!object) continue;
        // Paths pick objects by name, so a second sibling of the same name could never be named.
        if (array[i].contains("name") && !names.insert(object->name()).second)
            error(where_ + (parentPath.empty() ? "" : parentPath + "/") + object->name() +
                  ": another object of this name comes before it among its siblings");
        out.push_back(std::move(object));
    }
    return out;
}

std::shared_ptr<SceneObject> ObjectBuilder::build(const json& j, const std::string& label,
                                                  const std::string& parentPath, const std::string& forcedName) {
    const std::string prefix = parentPath.empty() ? "" : parentPath + "/";
    if (!j.is_object()) {
        error(where_ + prefix + label + ": expects an object, found " + describeJson(j));
        return nullptr;
    }
    std::string name = forcedName;
    if (auto it = j.find("name"); it != j.end() && it->is_string() && !it->get<std::string>().empty()) {
        if (name.empty()) name = it->get<std::string>();
    } else if (it != j.end()) {
        error(where_ + prefix + label + ": name: expects a text that is not empty, found " + describeJson(*it));
    } else if (name.empty()) {
        error(where_ + prefix + label + ": an object needs a \"name\"");
    }
    if (name.find('/') != std::string::npos)
        error(where_ + prefix + name + ": a name may not contain '/', which separates the parts of a path");
    const std::string path = prefix + (name.empty() ? label : name);
    const std::string at = where_ + path + ": ";

    auto object = std::make_shared<SceneObject>(name);
    for (const auto& [key, value] : j.items())
        if (!knownObjectKey(key)) error(at + "unknown key \"" + key + "\"");

    if (auto it = j.find("tag"); it != j.end()) {
        if (it->is_string() && !it->get<std::string>().empty())
            object->setTag(it->get<std::string>());
        else
            error(at + "tag: expects a text that is not empty, found " + describeJson(*it));
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (it->is_boolean())
            object->setActive(it->get<bool>());
        else
            error(at + "active: expects true or false, found " + describeJson(*it));
    }
    const FieldContext none;
    auto readVec3 = [&](const char* key, auto apply) {
        auto it = j.find(key);
        if (it == j.end()) return;
        glm::vec3 v{0.0f};
        std::vector<std::string> problems;
        setFieldFromJson(fieldRef(v), *it, none, true, problems);
        for (const auto& p : problems) error(joined(at + key, p));
        if (problems.empty()) apply(v);
    };
    readVec3("position", [&](const glm::vec3& v) { object->setLocalPosition(v); });
    readVec3("rotation", [&](const glm::vec3& v) { object->setLocalEulerAngles(v); });
    readVec3("scale", [&](const glm::vec3& v) { object->setLocalScale(v); });

    if (auto it = j.find("components"); it != j.end()) addComponents(*object, *it, at);
    if (auto it = j.find("children"); it != j.end())
        for (auto& child : buildAll(*it, "children", path)) object->addChild(std::move(child));
    return object;
}

void ObjectBuilder::addComponents(SceneObject& object, const json& list, const std::string& at) {
    if (!list.is_array()) {
        error(at + "components: expects an array, found " + describeJson(list));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        const std::string label = "components[" + std::to_string(i) + "]";
        if (!c.is_object()) {
            error(at + label + ": expects {\"type\": ..., \"fields\": {...}}, found " + describeJson(c));
            continue;
        }
        auto typeIt = c.find("type");
        if (typeIt == c.end() || !typeIt->is_string()) {
            error(at + label + ": a component needs a \"type\" (a text)");
            continue;
        }
        const std::string typeName = typeIt->get<std::string>();
        const ComponentType* type = ComponentRegistry::instance().find(typeName);
        if (!type) {
            error(at + "unknown component type \"" + typeName + "\"");
            continue;
        }
        const std::string here = at + typeName;
        for (const auto& [key, value] : c.items())
            if (key != "type" && key != "enabled" && key != "fields") error(here + ": unknown key \"" + key + "\"");
        LogicComponent* component = object.addComponent(type->create());
        if (auto it = c.find("enabled"); it != c.end()) {
            if (it->is_boolean())
                component->setEnabled(it->get<bool>());
            else
                error(here + ": enabled: expects true or false, found " + describeJson(*it));
        }
        const json* fields = nullptr;
        if (auto it = c.find("fields"); it != c.end()) {
            if (it->is_object())
                fields = &*it;
            else
                error(here + ": fields: expects an object of field values, found " + describeJson(*it));
        }
        pending_.push_back({component, fields, here});
    }
}

void ObjectBuilder::setFields(const FieldContext& ctx) {
    FieldList fields;
    std::vector<std::string> problems;
    for (const auto& p : pending_) {
        if (gaveUp_) break;
        fields.list(*p.component);
        if (p.fields) {
            for (const auto& [key, value] : p.fields->items()) {
                const FieldList::Entry* field = fields.find(key);
                if (!field) {
                    error(p.where + "." + key + ": unknown field");
                    continue;
                }
                if (field->kind == FieldKind::Runtime) {
                    error(p.where + "." + key + ": is runtime state and cannot be set in a scene file");
                    continue;
                }
                problems.clear();
                setFieldFromJson(field->ref, value, ctx, true, problems);
                for (const auto& problem : problems) error(joined(p.where + "." + key, problem));
            }
        }
        for (const auto& f : fields.entries()) {
            if (f.kind != FieldKind::Required) continue;
            if (p.fields) {
                auto it = p.fields->find(f.name);
                if (it != p.fields->end() && !it->is_null()) continue;
            }
            error(p.where + "." + std::string(f.name) + ": is required and not set");
        }
    }
    pending_.clear();
}

} // namespace platform
