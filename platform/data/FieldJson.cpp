/*
 * Moves values between JSON and the typed fields that components and records describe through a
 * FieldVisitor. Setting goes through Setter, which picks an apply overload by the type held in the
 * FieldRef, recurses into arrays and records, and collects problems with their location instead of
 * stopping at the first one. Reading back goes through fieldToJson, which recurses the same way
 * and writes references as paths or names. The small visitors list or find fields by running
 * describe on the component or record. Setting is not all or nothing: the good parts of a value
 * stay applied when others are reported.
 */
#include "platform/data/FieldJson.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/ComponentType.hpp"
#include "platform/core/LogicComponent.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Decimal.hpp"
#include "platform/data/JsonReader.hpp"

namespace platform {

using nlohmann::json;

// Gives a short form for problem messages. Arrays and objects are named rather than printed, so a
// large one cannot flood the message.
std::string describeJson(const json& value) {
    switch (value.type()) {
    case json::value_t::array:
        return "an array of " + std::to_string(value.size());
    case json::value_t::object:
        return "an object";
    case json::value_t::string: {
        std::string text = value.dump();
        // The dumped text includes its quotes and escapes. One longer than 40 is cut to its first
        // 36 characters plus three dots and a closing quote, which makes 40 again.
        if (text.size() > 40) text = text.substr(0, 36) + "...\"";
        return text;
    }
    default:
        return value.dump();
    }
}

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Scene:
        return "scene";
    case FieldKind::Required:
        return "required";
    case FieldKind::Runtime:
        return "runtime";
    }
    return "?";
}

// The prefab's own objects come first, so a path that exists both inside the prefab and in the
// scene means the one inside. With no prefab root only the scene is searched, and with neither the
// result is null.
SceneObject* resolveObjectPath(std::string_view path, const FieldContext& ctx) {
    if (path.empty()) return nullptr;
    if (ctx.prefabRoot) {
        if (SceneObject* inside = ctx.prefabRoot->find(path)) return inside;
    }
    return ctx.scene ? ctx.scene->find(path) : nullptr;
}

namespace {

class FieldLister : public FieldVisitor {
  public:
    std::vector<NamedField> fields;
    void visit(std::string_view name, FieldKind kind, FieldRef ref, std::string_view description) override {
        fields.push_back({std::string(name), kind, ref, description});
    }
};

// Fills a vector owned by someone else, so a FieldList can use its storage again. It appends only;
// the caller clears the vector first.
class EntryLister : public FieldVisitor {
  public:
    explicit EntryLister(std::vector<FieldList::Entry>& entries) : entries_(entries) {}
    void visit(std::string_view name, FieldKind kind, FieldRef ref, std::string_view) override {
        entries_.push_back({name, kind, ref});
    }

  private:
    std::vector<FieldList::Entry>& entries_;
};

class FieldFinder : public FieldVisitor {
  public:
    explicit FieldFinder(std::string_view wanted) : wanted_(wanted) {}
    std::optional<FoundField> found;
    void visit(std::string_view name, FieldKind kind, FieldRef ref, std::string_view) override {
        // The first field of that name is kept, and later ones with the same name are passed over.
        if (!found && name == wanted_) found = FoundField{ref, kind};
    }

  private:
    std::string_view wanted_;
};

// A float as the shortest decimal that reads back as the same float, so 0.3f prints as 0.3.
json floatJson(float f) { return decimalValue(f); }

std::string enumChoices(const EnumField& f) {
    std::string s;
    for (std::size_t i = 0; i < f.names.size(); ++i) {
        // Appended piece by piece: "|" + name builds a temporary that GCC 12 at -O3 wrongly
        // reports as an overlapping copy (-Wrestrict).
        if (i) s += '|';
        s += f.names[i];
    }
    return s;
}

// Joins a nested location ("[2]", ".target") and a problem found there.
std::string at(const std::string& where, const std::string& problem) {
    if (where.empty()) return problem;
    // A problem that starts with its own location is joined without a colon: "[2]" and "[0]:
    // expects a number" give "[2][0]: expects a number", while "[2].target" and "no object at path
    // X" give "[2].target: no object at path X".
    if (!problem.empty() && (problem[0] == '[' || problem[0] == '.')) return where + problem;
    return where + ": " + problem;
}

// Sets one field from JSON, going down into nested values. path_ grows by a step on the way into
// an element or key and shrinks on the way out, so each enter call needs its leave, also after a
// failure; otherwise later problems would be reported at the wrong place. The apply overloads
// report through fail and return normally, which keeps the steps paired.
class Setter {
  public:
    Setter(const FieldContext& ctx, bool sceneData, std::vector<std::string>& problems)
        : ctx_(ctx), sceneData_(sceneData), problems_(problems) {}

    void set(const FieldRef& ref, const json& v) {
        // Overload resolution does the dispatch, so a new slot type needs an apply here and a
        // matching operator in the Reader of fieldToJson, or the code does not compile.
        std::visit([&](auto& slot) { apply(slot, v); }, ref.slot);
    }

  private:
    void fail(const std::string& problem) { problems_.push_back(at(where(), problem)); }

    // Where the value being set lies below the field: the indices and keys gone into so far,
    // written out ("[2].target") only when something there is wrong.
    struct Step {
        bool isKey;
        // Only a view: the key's text has to live until leave() takes the step off. The keys of
        // the JSON being read and the names in the local FieldList both do.
        std::string_view key;
        std::size_t index;
    };
    void enterIndex(std::size_t i) { path_.push_back({false, {}, i}); }
    void enterKey(std::string_view key) { path_.push_back({true, key, 0}); }
    void leave() { path_.pop_back(); }
    std::string where() const {
        std::string s;
        for (const Step& step : path_) {
            if (step.isKey)
                s += "." + std::string(step.key);
            else
                s += "[" + std::to_string(step.index) + "]";
        }
        return s;
    }

    void apply(int* p, const json& v) {
        if (!v.is_number()) return fail("expects a whole number, found " + describeJson(v));
        std::string why;
        auto i = toInt32(v, &why);
        if (!i) {
            const double d = v.get<double>();
            // Chooses the message once toInt32 has refused the number. A fraction within the
            // range, such as 2.5 (its trunc is 2), is reported as not whole; 3000000000 lies past
            // 2147483648, so it gets the reason toInt32 gave. The field keeps its old value in
            // both cases.
            if (std::isfinite(d) && std::fabs(d) < 2147483648.0 && std::trunc(d) != d)
                return fail("expects a whole number, found " + v.dump());
            return fail(why);
        }
        *p = *i;
    }
    void apply(float* p, const json& v) {
        if (!v.is_number()) return fail("expects a number, found " + describeJson(v));
        std::string why;
        if (!readFloat32(v, *p, &why)) fail(why);
    }
    void apply(bool* p, const json& v) {
        if (!v.is_boolean()) return fail("expects true or false, found " + describeJson(v));
        *p = v.get<bool>();
    }
    void apply(std::string* p, const json& v) {
        if (!v.is_string()) return fail("expects a text, found " + describeJson(v));
        *p = v.get_ref<const std::string&>();
    }
    // Reads into a scratch array and goes on after a bad element, so one pass reports them all.
    // The callers write the vector only on true, so one bad number leaves the whole vector as it
    // was.
    template <int N> bool readVector(const json& v, float (&out)[N]) {
        if (!v.is_array() || v.size() != N) {
            fail("expects an array of " + std::to_string(N) + " numbers, found " + describeJson(v));
            return false;
        }
        bool ok = true;
        for (int i = 0; i < N; ++i) {
            const json& e = v[static_cast<std::size_t>(i)];
            std::string why;
            if (!e.is_number() || !readFloat32(e, out[i], &why)) {
                // The index is put into the text here instead of entering a step; at() sees the
                // leading bracket and joins it to the path.
                fail("[" + std::to_string(i) +
                     "]: " + (e.is_number() ? why : "expects a number, found " + describeJson(e)));
                ok = false;
            }
        }
        return ok;
    }
    void apply(glm::vec2* p, const json& v) {
        float f[2];
        if (readVector(v, f)) *p = {f[0], f[1]};
    }
    void apply(glm::vec3* p, const json& v) {
        float f[3];
        if (readVector(v, f)) *p = {f[0], f[1], f[2]};
    }
    void apply(glm::vec4* p, const json& v) {
        float f[4];
        if (readVector(v, f)) *p = {f[0], f[1], f[2], f[3]};
    }
    // The object a path names, or null after reporting why.
    SceneObject* object(const json& v) {
        if (!v.is_string()) {
            fail("expects an object path, found " + describeJson(v));
            return nullptr;
        }
        const std::string& path = v.get_ref<const std::string&>();
        SceneObject* o = resolveObjectPath(path, ctx_);
        // An empty path never resolves; it is shown as a pair of quotes so that the message still
        // names something.
        if (!o) fail("no object at path " + (path.empty() ? std::string("\"\"") : path));
        return o;
    }
    void apply(const ObjectRefField& f, const json& v) {
        if (v.is_null()) return f.ref->reset();
        // A path that does not resolve has been reported by object(), and the reference keeps what
        // it held.
        if (SceneObject* o = object(v)) *f.ref = o->ref();
    }
    void apply(const ComponentRefField& f, const json& v) {
        if (v.is_null()) return f.clear(f.ref);
        SceneObject* o = object(v);
        // When object() gave null the problem is already reported, so nothing is added. The bind
        // that fieldRef supplies also empties the reference if the object lacks the component,
        // whereas a path that resolves to nothing leaves the reference alone.
        if (o && !f.bind(f.ref, o)) fail(v.get<std::string>() + " has no " + f.typeName);
    }
    void apply(const AssetField& f, const json& v) {
        if (v.is_null()) return f.set(f.ptr, nullptr);
        const char* kind = assetKindName(f.kind);
        if (!v.is_string()) return fail(std::string("expects the name of a ") + kind + ", found " + describeJson(v));
        const std::string& name = v.get_ref<const std::string&>();
        // The kind is part of the look-up, so a clip's name does not satisfy a texture field.
        // Without a scene in the context there is nothing to search, and a name is reported as not
        // found; prefabs behave the same.
        Asset* a = ctx_.scene ? ctx_.scene->asset(f.kind, name) : nullptr;
        if (!a) return fail(std::string("no ") + kind + " named " + name);
        f.set(f.ptr, a);
    }
    void apply(const PrefabField& f, const json& v) {
        if (v.is_null()) {
            *f.ptr = nullptr;
            return;
        }
        if (!v.is_string()) return fail("expects the name of a prefab, found " + describeJson(v));
        const std::string& name = v.get_ref<const std::string&>();
        const Prefab* p = ctx_.scene ? ctx_.scene->prefab(name) : nullptr;
        if (!p) return fail("no prefab named " + name);
        *f.ptr = p;
    }
    // Takes a choice by its exact name or by its position in names. With three names the numbers 0
    // to 2 are accepted, and 3 or 1.5 is reported with the list of choices.
    void apply(const EnumField& f, const json& v) {
        const int count = static_cast<int>(f.names.size());
        if (v.is_string()) {
            const std::string& name = v.get_ref<const std::string&>();
            for (int i = 0; i < count; ++i)
                if (f.names[static_cast<std::size_t>(i)] == name) return f.set(f.ptr, i);
            return fail("expects one of " + enumChoices(f) + ", found " + describeJson(v));
        }
        if (v.is_number()) {
            auto i = toInt32(v);
            if (i && *i >= 0 && *i < count) return f.set(f.ptr, *i);
            return fail("expects one of " + enumChoices(f) + " or 0 to " + std::to_string(count - 1) + ", found " +
                        v.dump());
        }
        fail("expects one of " + enumChoices(f) + ", found " + describeJson(v));
    }
    void apply(const ArrayField& f, const json& v) {
        if (!v.is_array()) return fail("expects an array, found " + describeJson(v));
        // The resize comes before any element address is taken, because it may move the storage.
        // The array ends up with the JSON's length even if some elements are then refused.
        f.resize(f.vec, v.size());
        // Element 0 does not exist in an empty array, so the look at the first element below must
        // not be reached.
        if (v.empty()) return;
        const FieldRef first = f.at(f.vec, 0);
        enterIndex(0);
        // The elements share one type, so the first slot tells for all of them. For floats this
        // saves building a FieldRef and dispatching on it for each number.
        if (float* const* numbers = std::get_if<float*>(&first.slot)) {
            // Plain numbers (a terrain's heights) lie side by side in their vector: set in place.
            for (std::size_t i = 0; i < v.size(); ++i) {
                // One step serves the whole loop, and only its index moves on. This relies on
                // nested calls having removed their own steps, so that the last one is this
                // array's again.
                path_.back().index = i;
                apply(*numbers + i, v[i]);
            }
        } else {
            for (std::size_t i = 0; i < v.size(); ++i) {
                path_.back().index = i;
                set(f.at(f.vec, i), v[i]);
            }
        }
        leave();
    }
    // Sets the fields that the JSON names and leaves the others as they are. An unknown or refused
    // key is reported and the rest still go in. A nested record comes back here through set with a
    // field list of its own.
    void apply(const RecordField& f, const json& v) {
        if (!v.is_object())
            return fail(std::string("expects an object (") + f.typeName + "), found " + describeJson(v));
        FieldList fields;
        fields.list(f);
        for (const auto& [key, value] : v.items()) {
            enterKey(key);
            const FieldList::Entry* field = fields.find(key);
            if (!field)
                fail(std::string("unknown field of ") + f.typeName);
            else if (sceneData_ && field->kind == FieldKind::Runtime)
                fail("is runtime state and cannot be set in a scene file");
            else
                set(field->ref, value);
            leave();
        }
        // Required fields are checked only for scene data, so a change made at run time may name
        // just a few fields. The check looks at the JSON, not at the field, so a value that was
        // present but refused above is not reported a second time as missing.
        if (sceneData_) {
            for (const auto& nf : fields.entries()) {
                if (nf.kind != FieldKind::Required) continue;
                auto it = v.find(nf.name);
                // A null counts as not set: {"target": null} clears the field in the loop above
                // and is still reported here if the field is required.
                if (it != v.end() && !it->is_null()) continue;
                enterKey(nf.name);
                fail("is required and not set");
                leave();
            }
        }
    }
    void apply(const BindingsField& f, const json& v) {
        if (!v.is_array()) return fail("expects an array of bindings, found " + describeJson(v));
        // The new list is gathered aside and replaces the old one at the end. Bad entries are
        // reported and dropped: of three with a bad second, the first and third remain, in that
        // order. A value that is not an array leaves the old list in place.
        std::vector<Binding> out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            enterIndex(i);
            Binding b;
            if (readBinding(v[i], b)) out.push_back(std::move(b));
            leave();
        }
        *f.bindings = std::move(out);
    }
    // Checks the shape first and reports every wrong or missing key together. Looking up target,
    // component and operation then stops at the first problem, since each step needs the result of
    // the one before.
    bool readBinding(const json& v, Binding& b) {
        if (!v.is_object()) {
            fail("expects a binding {\"target\", \"component\", \"call\"}, found " + describeJson(v));
            return false;
        }
        bool ok = true;
        for (const auto& [key, value] : v.items()) {
            if (key != "target" && key != "component" && key != "call" && key != "arg") {
                fail("unknown key \"" + key + "\" in a binding");
                ok = false;
            }
        }
        for (const char* key : {"target", "component", "call"}) {
            auto it = v.find(key);
            if (it == v.end() || !it->is_string()) {
                fail(std::string("a binding needs \"") + key + "\" (a text)");
                ok = false;
            }
        }
        if (!ok) return false;
        // operator[] on a const json needs the key to exist and get_ref needs a string; the loop
        // above has made sure of both for these three keys.
        const std::string& path = v["target"].get_ref<const std::string&>();
        const std::string& typeName = v["component"].get_ref<const std::string&>();
        const std::string& call = v["call"].get_ref<const std::string&>();
        SceneObject* target = resolveObjectPath(path, ctx_);
        if (!target) {
            fail("no object at path " + (path.empty() ? std::string("\"\"") : path));
            return false;
        }
        // Asked before looking on the object, so that a misspelt type gets a different message
        // from a known type the object does not have.
        if (!ComponentRegistry::instance().find(typeName)) {
            fail("unknown component type \"" + typeName + "\"");
            return false;
        }
        LogicComponent* component = target->findComponent(typeName);
        if (!component) {
            fail(path + " has no " + typeName);
            return false;
        }
        // An overloaded operation is picked by whether the binding carries an argument.
        const Operation* op = component->type().findOperation(call, v.contains("arg"));
        if (!op) {
            fail(typeName + " has no operation \"" + call + "\"");
            return false;
        }
        const std::string opName = typeName + "." + call;
        // A null "arg" still counts as given: it takes part in picking the overload and is then
        // refused by readArg.
        auto arg = v.find("arg");
        if (arg == v.end()) {
            // A slider passes its own value to an operation that takes a float.
            if (op->arg != ArgType::None && op->arg != ArgType::Float) {
                fail(opName + " takes an argument (" + argTypeName(op->arg) + "): the binding needs \"arg\"");
                return false;
            }
        } else if (!readArg(*op, opName, *arg, b.arg)) {
            return false;
        }
        b.target = refTo(component);
        b.op = op;
        b.description = target->path() + "/" + opName;
        return true;
    }
    // Accepts only the JSON type that the operation declares, with no conversion between texts,
    // booleans and numbers: "5" is refused for an int. The argument is written only on success.
    bool readArg(const Operation& op, const std::string& opName, const json& v, OpArg& out) {
        std::string why;
        switch (op.arg) {
        case ArgType::None:
            fail(opName + " takes no argument");
            return false;
        case ArgType::Int: {
            auto i = v.is_number() ? toInt32(v, &why) : std::nullopt;
            if (!i) {
                fail(opName + " takes a whole number, found " + describeJson(v));
                return false;
            }
            out = static_cast<int>(*i);
            return true;
        }
        case ArgType::Float: {
            auto f = v.is_number() ? toFloat32(v, &why) : std::nullopt;
            if (!f) {
                fail(opName + " takes a number, found " + describeJson(v));
                return false;
            }
            out = *f;
            return true;
        }
        case ArgType::Bool:
            if (!v.is_boolean()) {
                fail(opName + " takes true or false, found " + describeJson(v));
                return false;
            }
            out = v.get<bool>();
            return true;
        case ArgType::Text:
            if (!v.is_string()) {
                fail(opName + " takes a text, found " + describeJson(v));
                return false;
            }
            out = v.get<std::string>();
            return true;
        }
        return false;
    }
    void apply(const CustomField& f, const json& v) {
        // An empty text means success. A problem inside the custom value may start with "[" or "."
        // to carry on the location.
        std::string problem = f.fromJson(f.ptr, v);
        if (!problem.empty()) fail(problem);
    }

    // The context and the problem list are held by reference, so a Setter must not outlive the
    // call that makes it.
    const FieldContext& ctx_;
    bool sceneData_;
    std::vector<std::string>& problems_;
    std::vector<Step> path_;
};

} // namespace

// Problems are added to the list without clearing it, so a caller can gather those of many fields
// and tell success by whether the list grew.
void setFieldFromJson(const FieldRef& ref, const json& value, const FieldContext& ctx, bool sceneData,
                      std::vector<std::string>& problems) {
    Setter(ctx, sceneData, problems).set(ref, value);
}

// Sets a field outside scene loading: runtime fields of a record may be set, and required ones may
// be left out. An empty result means success; several problems come back as one text, such as
// "[0]: first; [3]: second".
std::string setFieldFromJson(const FieldRef& ref, const json& value, const FieldContext& ctx) {
    std::vector<std::string> problems;
    setFieldFromJson(ref, value, ctx, false, problems);
    std::string all;
    for (const auto& p : problems) all += (all.empty() ? "" : "; ") + p;
    return all;
}

json fieldToJson(const FieldRef& ref) {
    struct Reader {
        json operator()(int* p) const { return *p; }
        json operator()(float* p) const { return floatJson(*p); }
        json operator()(bool* p) const { return *p; }
        json operator()(std::string* p) const { return *p; }
        json operator()(glm::vec2* p) const { return json::array({floatJson(p->x), floatJson(p->y)}); }
        json operator()(glm::vec3* p) const { return json::array({floatJson(p->x), floatJson(p->y), floatJson(p->z)}); }
        json operator()(glm::vec4* p) const {
            return json::array({floatJson(p->x), floatJson(p->y), floatJson(p->z), floatJson(p->w)});
        }
        json operator()(const ObjectRefField& f) const {
            SceneObject* o = f.ref->get();
            return o ? json(o->path()) : json(nullptr);
        }
        json operator()(const ComponentRefField& f) const {
            LogicComponent* c = f.get(f.ref);
            // A component that is no longer attached is written as null, like an empty reference;
            // its object is asked for only after that check.
            return c && c->attached() ? json(c->object().path()) : json(nullptr);
        }
        json operator()(const AssetField& f) const {
            Asset* a = f.get(f.ptr);
            return a ? json(a->name) : json(nullptr);
        }
        json operator()(const PrefabField& f) const { return *f.ptr ? json((*f.ptr)->name) : json(nullptr); }
        json operator()(const EnumField& f) const {
            const int v = f.get(f.ptr);
            // A value with no name is written as its number, so it stays visible. Such a number is
            // refused if it is set again, because apply takes only positions within names.
            if (v >= 0 && static_cast<std::size_t>(v) < f.names.size())
                return std::string(f.names[static_cast<std::size_t>(v)]);
            return v;
        }
        json operator()(const ArrayField& f) const {
            json out = json::array();
            const std::size_t n = f.size(f.vec);
            for (std::size_t i = 0; i < n; ++i) out.push_back(fieldToJson(f.at(f.vec, i)));
            return out;
        }
        json operator()(const RecordField& f) const {
            FieldLister lister;
            f.describe(f.record, lister);
            json out = json::object();
            // Fields of each kind are written, runtime ones included, so the result may hold keys
            // that are refused as scene data.
            for (const auto& nf : lister.fields) out[nf.name] = fieldToJson(nf.ref);
            return out;
        }
        json operator()(const BindingsField& f) const {
            json out = json::array();
            // Only the description is written, such as "Root/Button/Type.call". This is for
            // reading: setting a bindings field expects objects and refuses these texts.
            for (const auto& b : *f.bindings) out.push_back(b.description);
            return out;
        }
        json operator()(const CustomField& f) const { return f.toJson(f.ptr); }
    };
    return std::visit(Reader{}, ref.slot);
}

// The FieldRef found points into the component, so it must not be used after the component is
// gone. No match gives an empty optional.
std::optional<FoundField> findField(LogicComponent& component, std::string_view name) {
    FieldFinder finder(name);
    component.describe(finder);
    return finder.found;
}

std::vector<NamedField> listFields(LogicComponent& component) {
    FieldLister lister;
    component.describe(lister);
    // A member of a local is not moved on return by itself; without std::move the whole list would
    // be copied.
    return std::move(lister.fields);
}

std::vector<NamedField> listFields(const RecordField& record) {
    FieldLister lister;
    record.describe(record.record, lister);
    return std::move(lister.fields);
}

// clear() keeps the vector's capacity, so listing again with the same FieldList need not allocate.
// It also ends the life of pointers that find gave out earlier.
void FieldList::list(LogicComponent& component) {
    entries_.clear();
    EntryLister lister(entries_);
    component.describe(lister);
}

void FieldList::list(const RecordField& record) {
    entries_.clear();
    EntryLister lister(entries_);
    record.describe(record.record, lister);
}

// Walks to the end, so the last entry of that name is the one returned, or null if there is none.
// The pointer leads into entries_ and holds until the next list call.
const FieldList::Entry* FieldList::find(std::string_view name) const {
    const Entry* found = nullptr;
    for (const auto& e : entries_)
        if (e.name == name) found = &e;
    return found;
}

} // namespace platform
