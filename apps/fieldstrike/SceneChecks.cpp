#include "SceneChecks.hpp"

#include <algorithm>
#include <sstream>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "platform/SceneManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/SceneFile.hpp"
#include "platform/ui/UIButton.hpp"

namespace {

using platform::FieldRef;

// Beyond this a float keeps a position only to the centimetre or so: no collider is meant to reach it.
constexpr float kMaxExtent = 100000.0f;

// The sizes of the engine's shapes: none may be negative or beyond kMaxExtent; 0 loads, but a
// shape of no size touches nothing, so it is only a warning.
struct Extent {
    std::string_view type;
    std::string_view field;
};
constexpr Extent kExtents[] = {
    {"BoxCollider", "size"},       {"SphereCollider", "radius"},      {"CapsuleCollider", "radius"},
    {"CapsuleCollider", "height"}, {"CharacterController", "radius"}, {"CharacterController", "height"},
};

std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string vector(const glm::vec3& v) { return "[" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + "]"; }

// One field of a component by name.
class FieldByName : public platform::FieldVisitor {
  public:
    explicit FieldByName(std::string_view wanted) : wanted_(wanted) {}
    const FieldRef* found() const { return found_ ? &ref_ : nullptr; }
    void visit(std::string_view name, platform::FieldKind, FieldRef ref, std::string_view) override {
        if (found_ || name != wanted_) return;
        ref_ = ref;
        found_ = true;
    }

  private:
    std::string_view wanted_;
    FieldRef ref_{};
    bool found_ = false;
};

const FieldRef* field(platform::LogicComponent& c, FieldByName& finder) {
    c.describe(finder);
    return finder.found();
}

// The bindings among a component's fields (a button's onClick, a slider's onValueChanged).
class BindingFields : public platform::FieldVisitor {
  public:
    std::vector<std::pair<std::string, const std::vector<platform::Binding>*>> found;

    void visit(std::string_view name, platform::FieldKind, FieldRef ref, std::string_view) override {
        if (auto* b = std::get_if<platform::BindingsField>(&ref.slot))
            found.emplace_back(std::string(name), b->bindings);
    }
};

// The templates a component names, in arrays and records too, with where each is named.
class TemplateFields : public platform::FieldVisitor {
  public:
    std::string prefix;
    std::vector<std::pair<std::string, const platform::Prefab*>> found;

    void visit(std::string_view name, platform::FieldKind, FieldRef ref, std::string_view) override {
        take(prefix + std::string(name), ref);
    }

  private:
    void take(const std::string& name, FieldRef ref) {
        if (auto* p = std::get_if<platform::PrefabField>(&ref.slot)) {
            if (*p->ptr) found.emplace_back(name, *p->ptr);
        } else if (auto* a = std::get_if<platform::ArrayField>(&ref.slot)) {
            for (std::size_t i = 0; i < a->size(a->vec); ++i)
                take(name + "[" + std::to_string(i) + "]", a->at(a->vec, i));
        } else if (auto* r = std::get_if<platform::RecordField>(&ref.slot)) {
            TemplateFields inner;
            inner.prefix = name + ".";
            r->describe(r->record, inner);
            found.insert(found.end(), inner.found.begin(), inner.found.end());
        }
    }
};

// A directed graph's loops: each edge that leads back into the path being walked closes one.
// `report` gets the nodes of the loop from where it starts, and the index of the closing edge
// among the last node's edges. Walked with a stack of its own, so a long chain cannot overflow.
struct Graph {
    std::vector<std::vector<std::size_t>> edges;

    template <class Report> void findLoops(Report report) const {
        enum State : char { New, OnPath, Done };
        std::vector<State> state(edges.size(), New);
        std::vector<std::pair<std::size_t, std::size_t>> path; // node, next edge to follow
        for (std::size_t start = 0; start < edges.size(); ++start) {
            if (state[start] != New) continue;
            path.emplace_back(start, 0);
            state[start] = OnPath;
            while (!path.empty()) {
                auto& [node, next] = path.back();
                if (next == edges[node].size()) {
                    state[node] = Done;
                    path.pop_back();
                    continue;
                }
                const std::size_t edge = next++;
                const std::size_t to = edges[node][edge];
                if (state[to] == OnPath) {
                    std::vector<std::size_t> loop;
                    bool in = false;
                    for (const auto& step : path) {
                        in = in || step.first == to;
                        if (in) loop.push_back(step.first);
                    }
                    report(loop, edge);
                } else if (state[to] == New) {
                    state[to] = OnPath;
                    path.emplace_back(to, 0);
                }
            }
        }
    }
};

template <class Name> std::string loopText(const std::vector<std::size_t>& loop, Name name) {
    std::string text;
    for (std::size_t n : loop) text += name(n) + " -> ";
    return text + name(loop.front());
}

} // namespace

SceneChecks::SceneChecks(platform::Scene& scene, const platform::BuildList& list, std::string file)
    : scene_(scene), list_(list), file_(std::move(file)) {
    checkObjects();
    checkSceneNames();
    checkClickLoops();
    checkSpawnLoops();
}

void SceneChecks::checkObject(const platform::SceneObject& object, const std::string& where) {
    const glm::vec3 scale = object.localScale();
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f)
        warnings.push_back(file_ + ": " + where + ": scale: is " + vector(scale) +
                           ": an object of no size along an axis is flat, and so are its colliders");
    for (const auto& c : object.components()) checkComponent(*c, where);
    for (const auto& child : object.children()) checkObject(*child, where + "/" + child->name());
}

void SceneChecks::checkComponent(platform::LogicComponent& c, const std::string& where) {
    const std::string_view type = c.type().name;
    const std::string at = file_ + ": " + where + ": " + std::string(type) + ".";
    for (const Extent& e : kExtents) {
        if (e.type != type) continue;
        FieldByName finder(e.field);
        const FieldRef* ref = field(c, finder);
        if (!ref) continue;
        float least = 0.0f, most = 0.0f;
        std::string shown;
        if (auto* f = std::get_if<float*>(&ref->slot)) {
            least = most = **f;
            shown = number(**f);
        } else if (auto* v = std::get_if<glm::vec3*>(&ref->slot)) {
            least = std::min({(*v)->x, (*v)->y, (*v)->z});
            most = std::max({(*v)->x, (*v)->y, (*v)->z});
            shown = vector(**v);
        } else {
            continue;
        }
        const std::string line = at + std::string(e.field) + ": is " + shown;
        if (least < 0.0f)
            errors.push_back(line + ": a size cannot be negative");
        else if (most > kMaxExtent)
            errors.push_back(line + ": more than the " + number(kMaxExtent) + " units a shape may reach");
        else if (least == 0.0f)
            warnings.push_back(line + ": a shape of no size touches nothing");
    }
    if (type == "Rigidbody") {
        FieldByName finder("mass");
        if (const FieldRef* ref = field(c, finder))
            if (auto* f = std::get_if<float*>(&ref->slot); f && !(**f > 0.0f))
                errors.push_back(at + "mass: is " + number(**f) +
                                 ": a body's mass must be above 0 (the physics would take it for 1)");
    }
}

void SceneChecks::checkObjects() {
    for (const auto& root : scene_.roots()) checkObject(*root, root->name());
}

// A bound argument that names a scene must name one of the build list: the load would only log.
void SceneChecks::checkSceneNames() {
    for (platform::LogicComponent* component : scene_.components()) {
        BindingFields fields;
        component->describe(fields);
        for (const auto& [field, bindings] : fields.found)
            for (std::size_t i = 0; i < bindings->size(); ++i) {
                const platform::Binding& b = (*bindings)[i];
                const auto* name = std::get_if<std::string>(&b.arg);
                if (!b.op || !b.op->argIsSceneName || !name || list_.indexOf(*name) >= 0) continue;
                errors.push_back(file_ + ": " + component->object().path() + ": " +
                                 std::string(component->type().name) + "." + field + "[" + std::to_string(i) + "]: " +
                                 b.description + " names the scene \"" + *name + "\", which is not in the build list");
            }
    }
}

// A button whose bindings press buttons that come back to it: the second press of it is cut
// short at run time, which is never what the scene meant.
void SceneChecks::checkClickLoops() {
    std::vector<platform::UIButton*> buttons;
    std::unordered_map<const platform::LogicComponent*, std::size_t> index;
    for (platform::LogicComponent* c : scene_.components())
        if (auto* b = platform::componentAs<platform::UIButton>(c)) {
            index.emplace(c, buttons.size());
            buttons.push_back(b);
        }
    Graph graph;
    std::vector<std::vector<std::size_t>> bindingOf(buttons.size()); // an edge's place in onClick
    graph.edges.resize(buttons.size());
    for (std::size_t n = 0; n < buttons.size(); ++n)
        for (std::size_t i = 0; i < buttons[n]->onClick.size(); ++i) {
            const platform::Binding& b = buttons[n]->onClick[i];
            auto it = index.find(b.target.get());
            if (!b.op || b.op->name != "Click" || it == index.end()) continue;
            graph.edges[n].push_back(it->second);
            bindingOf[n].push_back(i);
        }
    auto path = [&](std::size_t n) { return buttons[n]->object().path(); };
    graph.findLoops([&](const std::vector<std::size_t>& loop, std::size_t edge) {
        const std::size_t last = loop.back();
        errors.push_back(file_ + ": " + path(last) + ": UIButton.onClick[" + std::to_string(bindingOf[last][edge]) +
                         "]: the buttons press each other in a loop (" + loopText(loop, path) +
                         "): a press of one stops where the loop comes back to it");
    });
}

// A template whose copies can spawn copies of it, directly or through others, fills the scene
// up to its cap. It may be meant (a wave that goes on), so it is a warning.
void SceneChecks::checkSpawnLoops() {
    std::vector<const platform::Prefab*> prefabs;
    std::unordered_map<const platform::Prefab*, std::size_t> index;
    for (const auto& [name, prefab] : scene_.prefabs()) {
        index.emplace(&prefab, prefabs.size());
        prefabs.push_back(&prefab);
    }
    Graph graph;
    graph.edges.resize(prefabs.size());
    std::vector<std::vector<std::string>> named(prefabs.size()); // where each edge's template is named
    for (std::size_t n = 0; n < prefabs.size(); ++n) {
        std::vector<std::string> buildErrors;
        auto copy = platform::SceneFile::buildPrefab(scene_, *prefabs[n], buildErrors);
        if (!copy) continue; // loading has reported it
        const std::string where = "prefab " + prefabs[n]->name;
        checkObject(*copy, where);
        std::vector<std::pair<const platform::SceneObject*, std::string>> walk{{copy.get(), ""}};
        while (!walk.empty()) {
            auto [object, path] = walk.back();
            walk.pop_back();
            for (const auto& child : object->children()) walk.emplace_back(child.get(), path + "/" + child->name());
            for (const auto& c : object->components()) {
                TemplateFields fields;
                fields.prefix = std::string(c->type().name) + ".";
                c->describe(fields);
                for (const auto& [field, prefab] : fields.found)
                    if (auto it = index.find(prefab); it != index.end()) {
                        graph.edges[n].push_back(it->second);
                        named[n].push_back(where + path + ": " + field);
                    }
            }
        }
    }
    auto name = [&](std::size_t n) { return prefabs[n]->name; };
    graph.findLoops([&](const std::vector<std::size_t>& loop, std::size_t edge) {
        warnings.push_back(file_ + ": " + named[loop.back()][edge] +
                           ": copies of the template can spawn copies of it (" + loopText(loop, name) +
                           "): only the spawners' counts stop them short of the scene's cap of " +
                           std::to_string(platform::Scene::kMaxObjects) + " objects");
    });
}
