/*
 * Turns scene-file JSON into detached object trees, and puts the place of each problem into its
 * message. build() and buildAll() call each other down through the children, create objects and
 * components, and queue each component in pending_; setFields() then works through that queue. The
 * queue holds raw pointers into the JSON and to the components, so both must stay alive until
 * setFields() has run. Messages go through error(), whose cap sets gaveUp_ and so ends the loops
 * in buildAll() and setFields().
 */
#include "platform/data/ObjectBuilder.hpp"

#include <set>

#include "platform/core/ComponentType.hpp"
#include "platform/core/LogicComponent.hpp"
#include "platform/core/SceneObject.hpp"

namespace platform {

using nlohmann::json;

namespace {

// An object's keys, found in one walk of it (a scene of hundreds of objects is built at every
// load, so each key is not looked up by name on its own).
struct ObjectKeys {
    // Each pointer aims into the JSON itself, and null means the key is absent. A key written as
    // JSON null still gives a pointer, so "tag": null is reported as a wrong type and not passed
    // over.
    const json* name = nullptr;
    const json* tag = nullptr;
    const json* active = nullptr;
    const json* position = nullptr;
    const json* rotation = nullptr;
    const json* scale = nullptr;
    const json* components = nullptr;
    const json* children = nullptr;
    bool unknown = false;

    // Needs a JSON object, since the iterator has keys for objects only; build() tests is_object()
    // first.
    explicit ObjectKeys(const json& j) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (const json** slot = slotOf(it.key()))
                *slot = &*it;
            else
                unknown = true;
    }
    // Null also answers "not a known key": build() calls this again to find which keys to report.
    // A new key needs its line here, or files that use it are refused.
    const json** slotOf(std::string_view key) {
        if (key == "name") return &name;
        if (key == "tag") return &tag;
        if (key == "active") return &active;
        if (key == "position") return &position;
        if (key == "rotation") return &rotation;
        if (key == "scale") return &scale;
        if (key == "components") return &components;
        if (key == "children") return &children;
        return nullptr;
    }
};

// The same for a component.
struct ComponentKeys {
    const json* type = nullptr;
    const json* enabled = nullptr;
    const json* fields = nullptr;
    bool unknown = false;

    explicit ComponentKeys(const json& c) {
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type")
                type = &*it;
            else if (key == "enabled")
                enabled = &*it;
            else if (key == "fields")
                fields = &*it;
            else
                unknown = true;
        }
    }
};

// A problem inside an array or record already starts with where it is ("[2].target: ...").
std::string joined(const std::string& where, const std::string& problem) {
    // With where "Canvas: position", the problem "[1]: bad" becomes "Canvas: position[1]: bad",
    // while a plain "bad" becomes "Canvas: position: bad".
    if (!problem.empty() && (problem[0] == '[' || problem[0] == '.')) return where + problem;
    return where + ": " + problem;
}

} // namespace

void ObjectBuilder::error(const std::string& message) {
    if (gaveUp_) return;
    // Counts from the list's size when the builder was made, as the list may come in with entries.
    // With a cap of 100, the 101st call stores the closing line in place of its message, and later
    // calls store nothing.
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
    // The names live in the objects built, which outlive this walk.
    std::set<std::string_view> names;
    // gaveUp_ is read again before each element because building one may hit the cap anywhere
    // below it.
    for (std::size_t i = 0; i < array.size() && !gaveUp_; ++i) {
        // The index counts skipped elements too: in [{...}, 5, {...}] the last one is still [2],
        // its true place in the file.
        auto object = build(array[i], label + "[" + std::to_string(i) + "]", parentPath);
        if (!object) continue;
        // Paths pick objects by name, so a second sibling of the same name could never be named.
        if (array[i].contains("name") && !names.insert(object->name()).second)
            error(where_ + (parentPath.empty() ? "" : parentPath + "/") + object->name() +
                  ": another object of this name comes before it among its siblings");
        // A duplicate is kept after its error, because pending_ may already point at its
        // components and setFields() still has to reach them.
        out.push_back(std::move(object));
    }
    return out;
}

std::shared_ptr<SceneObject> ObjectBuilder::build(const json& j, const std::string& label,
                                                  const std::string& parentPath, const std::string& forcedName) {
    if (!j.is_object()) {
        error(where_ + (parentPath.empty() ? "" : parentPath + "/") + label + ": expects an object, found " +
              describeJson(j));
        return nullptr;
    }
    ObjectKeys keys(j);
    // Error texts are put together only when there is an error.
    auto prefixed = [&](const std::string& what) {
        return where_ + (parentPath.empty() ? "" : parentPath + "/") + what;
    };
    // A forced name wins, but the file's own name is still checked: a prefab with "name": 5 gets
    // an error even though the value would not be used. A name of the wrong type gives one error,
    // not a second one for a missing name.
    std::string name = forcedName;
    if (const json* n = keys.name; n && n->is_string() && !n->get_ref<const std::string&>().empty()) {
        if (name.empty()) name = n->get_ref<const std::string&>();
    } else if (n) {
        error(prefixed(label) + ": name: expects a text that is not empty, found " + describeJson(*n));
    } else if (name.empty()) {
        error(prefixed(label) + ": an object needs a \"name\"");
    }
    if (name.find('/') != std::string::npos)
        error(prefixed(name) + ": a name may not contain '/', which separates the parts of a path");
    std::string path = parentPath.empty() ? std::string() : parentPath + "/";
    path += name.empty() ? label : name;
    // Reads path by reference, so it must not be called once path has been moved into paths_ at
    // the end.
    auto at = [&] { return where_ + path + ": "; };

    auto object = std::make_shared<SceneObject>(std::move(name));
    // The second walk over the keys is paid for only when the first one met an unknown key.
    if (keys.unknown)
        for (const auto& [key, value] : j.items())
            if (!keys.slotOf(key)) error(at() + "unknown key \"" + key + "\"");

    if (const json* t = keys.tag) {
        if (t->is_string() && !t->get_ref<const std::string&>().empty())
            object->setTag(t->get_ref<const std::string&>());
        else
            error(at() + "tag: expects a text that is not empty, found " + describeJson(*t));
    }
    if (const json* a = keys.active) {
        if (a->is_boolean())
            object->setActive(a->get<bool>());
        else
            error(at() + "active: expects true or false, found " + describeJson(*a));
    }
    const FieldContext none;
    std::vector<std::string> problems;
    // problems is shared by the three calls, so it is cleared each time; otherwise a bad position
    // would be reported again under rotation and keep a good rotation from being applied. A vector
    // with any problem is not applied, and an absent key leaves the object's own default.
    auto readVec3 = [&](const json* value, const char* key, auto apply) {
        if (!value) return;
        glm::vec3 v{0.0f};
        problems.clear();
        setFieldFromJson(fieldRef(v), *value, none, true, problems);
        for (const auto& p : problems) error(joined(at() + key, p));
        if (problems.empty()) apply(v);
    };
    readVec3(keys.position, "position", [&](const glm::vec3& v) { object->setLocalPosition(v); });
    readVec3(keys.rotation, "rotation", [&](const glm::vec3& v) { object->setLocalEulerAngles(v); });
    readVec3(keys.scale, "scale", [&](const glm::vec3& v) { object->setLocalScale(v); });

    // The second pass names the object in its messages by the path kept here.
    const std::size_t pathIndex = paths_.size();
    // The slot is taken before the children take theirs: a root at 0 keeps 0 while its first child
    // gets 1. An index stays right when paths_ grows, where a pointer to the string might not. The
    // text itself is moved in last, since the children still need path.
    paths_.emplace_back();
    if (keys.components) addComponents(*object, *keys.components, path, pathIndex);
    if (keys.children)
        for (auto& child : buildAll(*keys.children, "children", path)) object->addChild(std::move(child));
    paths_[pathIndex] = std::move(path);
    return object;
}

void ObjectBuilder::addComponents(SceneObject& object, const json& list, const std::string& path,
                                  std::size_t pathIndex) {
    auto at = [&] { return where_ + path + ": "; };
    if (!list.is_array()) {
        error(at() + "components: expects an array, found " + describeJson(list));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        auto label = [&] { return "components[" + std::to_string(i) + "]"; };
        if (!c.is_object()) {
            error(at() + label() + ": expects {\"type\": ..., \"fields\": {...}}, found " + describeJson(c));
            continue;
        }
        const ComponentKeys keys(c);
        // Without a usable type there is nothing to create, so the entry is skipped whole and its
        // other keys go unchecked.
        if (!keys.type || !keys.type->is_string()) {
            error(at() + label() + ": a component needs a \"type\" (a text)");
            continue;
        }
        const std::string& typeName = keys.type->get_ref<const std::string&>();
        const ComponentType* type = ComponentRegistry::instance().find(typeName);
        if (!type) {
            error(at() + "unknown component type \"" + typeName + "\"");
            continue;
        }
        auto here = [&] { return at() + typeName; };
        if (keys.unknown)
            for (const auto& [key, value] : c.items())
                if (key != "type" && key != "enabled" && key != "fields")
                    error(here() + ": unknown key \"" + key + "\"");
        // From here on the component exists, so a bad key, enabled or fields value is reported
        // without dropping it, and its fields are still checked in the second pass.
        LogicComponent* component = object.addComponent(type->create());
        if (const json* e = keys.enabled) {
            if (e->is_boolean())
                component->setEnabled(e->get<bool>());
            else
                error(here() + ": enabled: expects true or false, found " + describeJson(*e));
        }
        const json* fields = nullptr;
        if (const json* f = keys.fields) {
            if (f->is_object())
                fields = f;
            else
                error(here() + ": fields: expects an object of field values, found " + describeJson(*f));
        }
        // Queued even when fields is null, whether absent or of the wrong type, so that
        // setFields() can still report required fields. typeName points into the JSON, not at a
        // local copy.
        pending_.push_back({component, fields, pathIndex, &typeName});
    }
}

void ObjectBuilder::setFields(const FieldContext& ctx) {
    FieldList fields;
    std::vector<std::string> problems;
    for (const auto& p : pending_) {
        // Leaves the rest of the queue unset; it is still cleared below.
        if (gaveUp_) break;
        auto where = [&] { return where_ + paths_[p.pathIndex] + ": " + *p.typeName; };
        fields.list(*p.component);
        if (p.fields) {
            for (const auto& [key, value] : p.fields->items()) {
                const FieldList::Entry* field = fields.find(key);
                if (!field) {
                    error(where() + "." + key + ": unknown field");
                    continue;
                }
                if (field->kind == FieldKind::Runtime) {
                    error(where() + "." + key + ": is runtime state and cannot be set in a scene file");
                    continue;
                }
                problems.clear();
                setFieldFromJson(field->ref, value, ctx, true, problems);
                for (const auto& problem : problems) error(joined(where() + "." + key, problem));
            }
        }
        // Walks the component's own fields and not the JSON's, since a key left out of the file
        // can only be found this way. JSON null counts as not set: {"target": null} on a required
        // target gets the same error as {}.
        for (const auto& f : fields.entries()) {
            if (f.kind != FieldKind::Required) continue;
            if (p.fields) {
                auto it = p.fields->find(f.name);
                if (it != p.fields->end() && !it->is_null()) continue;
            }
            error(where() + "." + std::string(f.name) + ": is required and not set");
        }
    }
    // Drops the pointers into the JSON and the objects, and lets a later build() count its paths
    // from 0 again. The error count and gaveUp_ are not reset.
    pending_.clear();
    paths_.clear();
}

} // namespace platform
