/*
 * Turns a scenario's JSON into a Scenario, checking the header and then the steps in order, and
 * stops at the first thing it can't accept. The check functions share one convention: an empty
 * string means accepted, anything else is the message for the writer of the scenario. readScenario
 * loads a file and hands it to parseScenario, which runs checkHeader, then checkStep on each step,
 * and adds the step's number and kind to a message. The header must come first, because a load
 * step is looked up in its build list and a seconds step is divided by its frame time. Names of
 * components, operations and statics are looked up in the registries, so those must be filled
 * before parsing.
 */
#include "scenario/Scenario.hpp"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/core/ComponentType.hpp"
#include "platform/data/JsonReader.hpp"
#include "platform/services/StaticsRegistry.hpp"
#include "scenario/ScenarioText.hpp"

namespace platform {

namespace {

using nlohmann::json;
using Keys = std::initializer_list<const char*>;

// The longest run a step may ask for; beyond this a typo, not a test.
constexpr long long kMaxFrames = std::numeric_limits<std::int32_t>::max();

// Quotes and joins the keys for a message: a and b become "a", "b". The empty test on s is what
// keeps the comma off the front, and an empty list gives an empty string.
std::string listOf(Keys keys) {
    std::string s;
    for (const char* k : keys) s += (s.empty() ? "\"" : ", \"") + std::string(k) + "\"";
    return s;
}

// The key is a std::string, so this compares characters, not the pointers held in the list.
bool oneOf(const std::string& key, Keys keys) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// An object with every key of `required`, and no key outside `required` and `optional`.
std::string checkKeys(const json& v, Keys required, Keys optional = {}) {
    // Once this returns empty, callers index v with the required keys directly. Indexing a const
    // json object with a key it lacks is undefined in nlohmann, so this check has to run before
    // such reads.
    if (!v.is_object()) return "expects an object with " + listOf(required) + ", found " + jsonText(v);
    // Missing keys are reported before unknown ones, so a misspelt required key shows up as the
    // right spelling being needed.
    for (const char* k : required)
        if (!v.contains(k)) return "needs \"" + std::string(k) + "\"";
    for (const auto& [key, value] : v.items())
        if (!oneOf(key, required) && !oneOf(key, optional)) {
            std::string allowed = listOf(required);
            if (optional.size() > 0) allowed += ", " + listOf(optional);
            return "unknown key \"" + key + "\" (it takes " + allowed + ")";
        }
    return {};
}

// The type test must stand before get_ref, which throws when the value is not a string. Text made
// of spaces alone passes, since only the length is tested.
std::string needText(const json& v, const std::string& what) {
    if (v.is_string() && !v.get_ref<const std::string&>().empty()) return {};
    return what + " must be a non-empty text, found " + jsonText(v);
}

std::string needBool(const json& v, const std::string& what) {
    return v.is_boolean() ? std::string() : what + " must be true or false, found " + jsonText(v);
}

// The lower bound is inclusive. Callers that accept the whole int range pass the smallest int as
// min, so the second test can't fail for them.
std::string needInt(const json& v, const std::string& what, int min) {
    std::string why;
    auto n = toInt32(v, &why);
    if (!n) return what + ": " + why;
    if (*n < min) return what + " must be at least " + std::to_string(min) + ", found " + std::to_string(*n);
    return {};
}

// Only the outcome of the conversion to float matters here; the converted number is dropped and
// callers read the value from v again.
std::string needNumber(const json& v, const std::string& what) {
    std::string why;
    if (!toFloat32(v, &why)) return what + ": " + why;
    return {};
}

// needNumber goes first because get<double> throws on a value that is not a number. Zero passes.
std::string needNonNegative(const json& v, const std::string& what) {
    if (std::string e = needNumber(v, what); !e.empty()) return e;
    if (v.get<double>() < 0.0) return what + " must not be negative, found " + jsonText(v);
    return {};
}

// The size is settled before any element is read, so v[i] stays inside the array. A bad second
// element of "to" is reported as "to"[1], counting from 0.
std::string needVector(const json& v, std::size_t n, const std::string& what) {
    if (!v.is_array() || v.size() != n)
        return what + " must be an array of " + std::to_string(n) + " numbers, found " + jsonText(v);
    for (std::size_t i = 0; i < n; ++i)
        if (std::string e = needNumber(v[i], what + "[" + std::to_string(i) + "]"); !e.empty()) return e;
    return {};
}

// The object/component pair of `call`, `set` and `expect field`: the component type must exist.
std::string needComponent(const json& v) {
    // Both keys must already be present, which callers ensure with checkKeys. The object is
    // checked just for being a non-empty text; whether a scene holds it is not asked here.
    if (std::string e = needText(v["object"], "\"object\""); !e.empty()) return e;
    if (std::string e = needText(v["component"], "\"component\""); !e.empty()) return e;
    const std::string& type = v["component"].get_ref<const std::string&>();
    // Callers rely on this lookup: after an empty result, finding the same type name again gives a
    // non-null type.
    if (!ComponentRegistry::instance().find(type)) return "no component type named \"" + type + "\"";
    return {};
}

// Takes the name itself, not the object around it, unlike needComponent.
std::string needStatic(const json& v) {
    if (std::string e = needText(v, "\"static\""); !e.empty()) return e;
    const std::string& name = v.get_ref<const std::string&>();
    if (!StaticsRegistry::instance().has(name)) return "no static named \"" + name + "\"";
    return {};
}

// Each name of an object mapped to a value that `check` accepts (axis, button, key).
template <class Check> std::string checkNamedValues(const json& v, Check check) {
    // An empty object is refused too, as a step that would set nothing. The check is called with
    // the value and the quoted name, a signature that both needNumber and checkUpDown have.
    if (!v.is_object() || v.empty()) return "expects an object of names, found " + jsonText(v);
    for (const auto& [name, value] : v.items()) {
        if (name.empty()) return "an empty name";
        if (std::string e = check(value, "\"" + name + "\""); !e.empty()) return e;
    }
    return {};
}

std::string checkUpDown(const json& v, const std::string& what) {
    // Comparing json with a literal is simply false for a value of another type, so numbers and
    // objects reach the message without a separate type test.
    if (v == "down" || v == "up") return {};
    return what + " must be \"down\" or \"up\", found " + jsonText(v);
}

// Uses the build list that checkHeader has read, so it can't run before the header is accepted.
std::string checkLoad(const json& v, const BuildList& list) {
    // A string is taken as a scene name even when it looks like a number: "2" is searched for by
    // name, while 2 is a build index.
    if (v.is_string()) {
        const std::string& name = v.get_ref<const std::string&>();
        if (list.indexOf(name) < 0) return "scene \"" + name + "\" is not in the build list";
        return {};
    }
    std::string why;
    auto index = toInt32(v, &why);
    if (!index) return "expects a scene name or a build index, found " + jsonText(v);
    // Valid indices run from 0 to one less than the number of scenes; with 3 scenes, 2 passes and
    // 3 is refused.
    if (*index < 0 || *index >= static_cast<int>(list.scenes.size()))
        return "build index " + std::to_string(*index) + " is not in the build list, which has " +
               std::to_string(list.scenes.size()) + " scenes";
    return {};
}

// Presence is settled before type: an operation without a parameter refuses any "arg", and the
// others must have one before v["arg"] is read.
std::string checkOpArg(const Operation& op, const std::string& type, const json& v) {
    const std::string label = type + "." + std::string(op.name);
    if (op.arg == ArgType::None) {
        if (v.contains("arg")) return label + " takes no argument";
        return {};
    }
    if (!v.contains("arg")) return label + " takes an argument (" + argTypeName(op.arg) + ")";
    const json& arg = v["arg"];
    switch (op.arg) {
    case ArgType::Int:
        return needInt(arg, "\"arg\" of " + label, std::numeric_limits<int>::min());
    case ArgType::Float:
        return needNumber(arg, "\"arg\" of " + label);
    case ArgType::Bool:
        return needBool(arg, "\"arg\" of " + label);
    case ArgType::Text:
        // An empty text is a valid argument, which is why needText is not used here.
        return arg.is_string() ? std::string() : "\"arg\" of " + label + " must be a text, found " + jsonText(arg);
    case ArgType::None:
        break;
    }
    return {};
}

std::string checkCall(const json& v) {
    if (std::string e = checkKeys(v, {"object", "component", "op"}, {"arg"}); !e.empty()) return e;
    if (std::string e = needComponent(v); !e.empty()) return e;
    if (std::string e = needText(v["op"], "\"op\""); !e.empty()) return e;
    const std::string& typeName = v["component"].get_ref<const std::string&>();
    const std::string& opName = v["op"].get_ref<const std::string&>();
    // needComponent has already found this type, so the result of find can be followed without a
    // null test. The operation lookup is also told whether the step carries an argument;
    // checkOpArg then compares the operation it gets with the step.
    const Operation* op = ComponentRegistry::instance().find(typeName)->findOperation(opName, v.contains("arg"));
    if (!op) return typeName + " has no operation named \"" + opName + "\"";
    return checkOpArg(*op, typeName, v);
}

// The presence of "static" picks the form. A step that mixes both forms, with "static" and
// "object" together, is therefore refused for the unknown key "object".
std::string checkSet(const json& v) {
    if (v.is_object() && v.contains("static")) {
        if (std::string e = checkKeys(v, {"static", "value"}); !e.empty()) return e;
        return needStatic(v["static"]);
    }
    if (std::string e = checkKeys(v, {"object", "component", "field", "value"}); !e.empty()) return e;
    if (std::string e = needComponent(v); !e.empty()) return e;
    // Just the field's name is checked, as a non-empty text. Whether the component has such a
    // field and whether the value suits it is not decided here.
    return needText(v["field"], "\"field\"");
}

// An empty array passes. Touches are counted from 0 in messages, while steps are counted from 1.
std::string checkTouch(const json& v) {
    if (!v.is_array()) return "expects an array of touches {\"id\", \"x\", \"y\", \"phase\"}, found " + jsonText(v);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string at = "touch " + std::to_string(i) + ": ";
        const json& t = v[i];
        if (std::string e = checkKeys(t, {"id", "x", "y", "phase"}); !e.empty()) return at + e;
        if (std::string e = needInt(t["id"], "\"id\"", 0); !e.empty()) return at + e;
        if (std::string e = needNumber(t["x"], "\"x\""); !e.empty()) return at + e;
        if (std::string e = needNumber(t["y"], "\"y\""); !e.empty()) return at + e;
        if (!touchPhaseFromName(t["phase"]))
            return at + "\"phase\" must be one of Began, Moved, Stationary, Ended, Canceled, found " +
                   jsonText(t["phase"]);
    }
    return {};
}

// Two forms: an object naming a button by its text, which may be empty, or an array of two
// numbers.
std::string checkClick(const json& v) {
    if (v.is_object()) {
        if (std::string e = checkKeys(v, {"gui"}); !e.empty()) return e;
        if (!v["gui"].is_string()) return "\"gui\" must be a button's text, found " + jsonText(v["gui"]);
        return {};
    }
    return needVector(v, 2, "a click");
}

// The checks of `expect`: each names its main key and the keys that may go with it.
struct ExpectShape {
    // Its presence in a step selects this shape. The two lists below leave it out, and checkExpect
    // adds it back when it tests for required and known keys.
    const char* key;
    Keys required;
    Keys optional;
};
// An initializer_list doesn't own its elements. These lists stay valid because they are written in
// place in a static table, whose arrays live as long as it does; one filled from a function's
// local list would dangle. A new row also needs a branch in checkExpectValue, or its main value
// goes unchecked.
const ExpectShape kExpectShapes[] = {
    {"scene", {}, {}},
    {"timescale", {}, {"within"}},
    {"active", {"is"}, {}},
    {"shown", {"is"}, {}},
    {"exists", {"is"}, {}},
    {"text", {"is"}, {}},
    {"interactable", {"is"}, {}},
    {"store", {}, {"int", "float", "absent", "within"}},
    {"static", {"is"}, {"within"}},
    {"field", {"is"}, {"within"}},
    {"log", {}, {"count"}},
    {"nolog", {}, {}},
    {"audio", {}, {}},
    {"ads", {}, {}},
    {"opened", {}, {}},
    {"count", {"is"}, {}},
    {"quit", {}, {}},
    {"position", {"is"}, {"within"}},
    {"rotation", {"is"}, {"within"}},
    {"sky", {}, {}},
    {"gui", {}, {"is"}},
    {"enabled", {"is"}, {}},
    {"grounded", {"is"}, {}},
};

// Expects checkExpect to have confirmed the main and required keys, so those are read without a
// presence test; optional ones are tested with contains first.
std::string checkExpectValue(const std::string& key, const json& v) {
    const json& main = v[key];
    if (key == "scene" || key == "opened" || key == "log" || key == "nolog" || key == "active" || key == "shown" ||
        key == "exists" || key == "text" || key == "interactable" || key == "store" || key == "position" ||
        key == "rotation" || key == "sky" || key == "gui" || key == "grounded")
        if (std::string e = needText(main, "\"" + key + "\""); !e.empty()) return e;
    // These checks end here, since a yes or no answer leaves nothing more to look at.
    if (key == "active" || key == "shown" || key == "exists" || key == "interactable" || key == "grounded")
        return needBool(v["is"], "\"is\"");
    // The main value is an object here, not a text, so this key is kept out of the list of text
    // keys above.
    if (key == "enabled") {
        if (std::string e = checkKeys(main, {"object", "component"}); !e.empty()) return "\"enabled\" " + e;
        if (std::string e = needComponent(main); !e.empty()) return e;
        return needBool(v["is"], "\"is\"");
    }
    if (key == "gui" && v.contains("is")) return needBool(v["is"], "\"is\"");
    if (key == "text" && !v["is"].is_string()) return "\"is\" must be a text, found " + jsonText(v["is"]);
    // Done once for every check that allows a tolerance, before the branches below return.
    if (v.contains("within"))
        if (std::string e = needNonNegative(v["within"], "\"within\""); !e.empty()) return e;
    if (key == "timescale") return needNonNegative(main, "\"timescale\"");
    if (key == "position" || key == "rotation") return needVector(v["is"], 3, "\"is\"");
    if (key == "store") {
        // Counts how many of the three forms are present. A key with both "int" and "absent" gives
        // 2 and a bare key gives 0; both are refused.
        int given = static_cast<int>(v.contains("int")) + static_cast<int>(v.contains("float")) +
                    static_cast<int>(v.contains("absent"));
        if (given != 1) return "a store check takes one of \"int\", \"float\" or \"absent\"";
        if (v.contains("within") && !v.contains("float")) return "\"within\" goes with \"float\" only";
        if (v.contains("int")) return needInt(v["int"], "\"int\"", std::numeric_limits<int>::min());
        if (v.contains("float")) return needNumber(v["float"], "\"float\"");
        // Writing false is refused, not read as "present". The comparison also turns down values
        // that are not booleans.
        if (v["absent"] != true) return "\"absent\" must be true, found " + jsonText(v["absent"]);
        return {};
    }
    // For static and field checks, "is" may be any JSON value at this point; only what it will be
    // compared with is checked.
    if (key == "static") return needStatic(main);
    if (key == "field") {
        if (std::string e = checkKeys(main, {"object", "component", "name"}); !e.empty()) return "\"field\" " + e;
        if (std::string e = needComponent(main); !e.empty()) return e;
        return needText(main["name"], "\"name\"");
    }
    // Without "count" a log check falls through to the end and is accepted with its text alone. A
    // count of 0 is allowed.
    if (key == "log" && v.contains("count")) return needInt(v["count"], "\"count\"", 0);
    if (key == "audio") {
        if (std::string e = checkKeys(main, {"object", "clip", "count"}); !e.empty()) return "\"audio\" " + e;
        if (std::string e = needText(main["object"], "\"object\""); !e.empty()) return e;
        if (std::string e = needText(main["clip"], "\"clip\""); !e.empty()) return e;
        return needInt(main["count"], "\"count\"", 0);
    }
    // All four counters are optional, so checkKeys lets an empty object through and it has to be
    // refused separately.
    if (key == "ads") {
        if (std::string e = checkKeys(main, {}, {"interstitial", "rewardedShown", "fetches", "starts"}); !e.empty())
            return "\"ads\" " + e;
        if (main.empty()) return "\"ads\" names none of \"interstitial\", \"rewardedShown\", \"fetches\", \"starts\"";
        for (const auto& [name, n] : main.items())
            if (std::string e = needInt(n, "\"" + name + "\"", 0); !e.empty()) return e;
        return {};
    }
    if (key == "count") {
        if (std::string e = checkKeys(main, {"tag"}); !e.empty()) return "\"count\" " + e;
        if (std::string e = needText(main["tag"], "\"tag\""); !e.empty()) return e;
        return needInt(v["is"], "\"is\"", 0);
    }
    if (key == "quit" && main != true) return "\"quit\" must be true, found " + jsonText(main);
    return {};
}

// Checks an `expect` step and names its kind ("expect text").
std::string checkExpect(const json& v, std::string& kind) {
    // Until a shape is found, kind keeps the plain "expect" it was given, so messages for these
    // early failures name no particular check.
    if (!v.is_object()) return "expects an object with one check, found " + jsonText(v);
    // A key can be a check of its own and an option of another ("count" of a log check): with
    // that other check present, it is the option.
    auto optionOfAnother = [&](const ExpectShape& s) {
        // Looks at the other checks present in the step and asks whether one of them lists this
        // key. With "log" and "count" together, "count" is log's option and "log" is the check;
        // with "count" and "is", no other check claims "count", so it stands as the check itself.
        for (const auto& other : kExpectShapes)
            if (&other != &s && v.contains(other.key) && (oneOf(s.key, other.required) || oneOf(s.key, other.optional)))
                return true;
        return false;
    };
    const ExpectShape* shape = nullptr;
    // Runs through the whole table instead of stopping at the first match, since that is how a
    // second check in the same step is noticed.
    for (const auto& s : kExpectShapes)
        if (v.contains(s.key) && !optionOfAnother(s)) {
            if (shape) return "names two checks, \"" + std::string(shape->key) + "\" and \"" + s.key + "\"";
            shape = &s;
        }
    if (!shape) {
        std::string all;
        for (const auto& s : kExpectShapes) all += (all.empty() ? "" : ", ") + std::string(s.key);
        return "names no check; the checks are " + all;
    }
    // Set before the remaining tests, so that their messages already carry the full kind.
    kind = std::string("expect ") + shape->key;
    // Joins the main key with the required ones: a position check needs "position" and "is".
    std::vector<const char*> required{shape->key};
    for (const char* k : shape->required) required.push_back(k);
    for (const char* k : required)
        if (!v.contains(k)) return "needs \"" + std::string(k) + "\"";
    // Refuses keys that belong to no part of this shape, so a "within" on a text check is an error
    // instead of being silently ignored.
    for (const auto& [key, value] : v.items()) {
        bool known = key == shape->key || oneOf(key, shape->required) || oneOf(key, shape->optional);
        if (!known) return "unknown key \"" + key + "\" for a " + shape->key + " check";
    }
    return checkExpectValue(shape->key, v);
}

// Used just to list the steps in the message for an unknown one. The comparisons in checkStep do
// the recognising, so a new step has to be added in both places.
const char* const kStepKinds[] = {"load", "call",      "set",    "axis",    "button", "key",   "move",
                                  "ads",  "timescale", "quit",   "press",   "slider", "touch", "click",
                                  "tap",  "shoot",     "frames", "seconds", "expect"};

// Expects key, kind and value to be filled in, and the scenario's header to be accepted. Besides
// checking, it writes to the step: frames for the two waiting steps, and kind through checkExpect.
std::string checkStep(ScenarioStep& step, const Scenario& scenario) {
    const json& v = step.value;
    const std::string& key = step.key;
    if (key == "load") return checkLoad(v, scenario.buildList);
    if (key == "call") return checkCall(v);
    if (key == "set") return checkSet(v);
    if (key == "axis") return checkNamedValues(v, needNumber);
    if (key == "button" || key == "key") return checkNamedValues(v, checkUpDown);
    if (key == "move") {
        if (std::string e = checkKeys(v, {"object", "to"}); !e.empty()) return e;
        if (std::string e = needText(v["object"], "\"object\""); !e.empty()) return e;
        return needVector(v["to"], 3, "\"to\"");
    }
    if (key == "ads") {
        if (std::string e = checkKeys(v, {"rewarded"}); !e.empty()) return e;
        return v["rewarded"] == true ? std::string() : "\"rewarded\" must be true, found " + jsonText(v["rewarded"]);
    }
    if (key == "timescale") return needNonNegative(v, "the time scale");
    if (key == "quit") return v == true ? std::string() : "expects true, found " + jsonText(v);
    if (key == "press" || key == "tap") return needText(v, "the object path");
    if (key == "slider") {
        if (std::string e = checkKeys(v, {"path", "value"}); !e.empty()) return e;
        if (std::string e = needText(v["path"], "\"path\""); !e.empty()) return e;
        return needNumber(v["value"], "\"value\"");
    }
    if (key == "touch") return checkTouch(v);
    if (key == "click") return checkClick(v);
    if (key == "shoot") {
        if (std::string e = checkKeys(v, {"at"}); !e.empty()) return e;
        return needText(v["at"], "\"at\"");
    }
    // Both ways of waiting end up as a frame count. With a frame of 0.02, 0.5 seconds is stored as
    // 25 frames.
    if (key == "frames" || key == "seconds") {
        long long n = 0;
        if (key == "frames") {
            if (std::string e = needInt(v, "the frame count", 0); !e.empty()) return e;
            // needInt has already held the value to the range of a 32-bit integer, so the frames
            // form needs no upper limit of its own.
            n = v.get<long long>();
        } else {
            if (std::string e = needNonNegative(v, "the seconds"); !e.empty()) return e;
            n = framesFor(v.get<double>(), scenario.frame);
            // Must come before the cast to int below: framesFor can return counts up to the
            // largest long long, which would not survive the narrowing.
            if (n > kMaxFrames) return jsonText(v) + " seconds is more frames than a run can take";
        }
        step.frames = static_cast<int>(n);
        return {};
    }
    if (key == "expect") return checkExpect(v, step.kind);
    // Reached only when no comparison above matched the key.
    std::string all;
    for (const char* k : kStepKinds) all += (all.empty() ? "" : ", ") + std::string(k);
    return "unknown step \"" + key + "\"; the steps are " + all;
}

std::string checkStoreValues(const json& v, Scenario& out) {
    if (!v.is_object()) return "store: expects an object of keys, found " + jsonText(v);
    for (const auto& [key, value] : v.items()) {
        const std::string at = "store: \"" + key + "\": ";
        if (key.empty()) return "store: an empty key";
        // One key, and it must be "int" or "float"; giving both is refused by the size test.
        if (!value.is_object() || value.size() != 1 || !(value.contains("int") || value.contains("float")))
            return at + "expects {\"int\": n} or {\"float\": x}, found " + jsonText(value);
        if (value.contains("int")) {
            if (std::string e = needInt(value["int"], "\"int\"", std::numeric_limits<int>::min()); !e.empty())
                return at + e;
        } else if (std::string e = needNumber(value["float"], "\"float\""); !e.empty()) {
            return at + e;
        }
        // Keeps the whole object, not the bare number, so the entry still tells an int from a
        // float. Entries accepted before a failing one stay in out.
        out.store.emplace_back(key, value);
    }
    return {};
}

std::string checkStatics(const json& v, Scenario& out) {
    if (!v.is_object()) return "statics: expects an object of static names, found " + jsonText(v);
    for (const auto& [name, value] : v.items()) {
        if (!StaticsRegistry::instance().has(name)) return "statics: no static named \"" + name + "\"";
        // The name has been checked but the value is passed on as written, whatever its type.
        out.statics.emplace_back(name, value);
    }
    return {};
}

std::string checkSeed(const json& v, std::uint32_t& seed) {
    // A whole number written as a float (2.0) is as good as 2.
    if (v.is_number()) {
        double d = v.get<double>();
        // Compares as 64-bit before narrowing, so 4294967296 is refused instead of wrapping to 0.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max()) {
            seed = static_cast<std::uint32_t>(v.get<std::uint64_t>());
            return {};
        }
        // Takes whole numbers that did not arrive as unsigned integers: 7.0 becomes 7, while -1
        // and 2.5 are refused. The range test has to precede the cast, because converting a double
        // outside the target's range is undefined.
        if (std::isfinite(d) && d >= 0.0 && d <= 4294967295.0 && std::floor(d) == d) {
            seed = static_cast<std::uint32_t>(d);
            return {};
        }
    }
    return "seed: expects a whole number from 0 to 4294967295, found " + jsonText(v);
}

// The header, in an order where each key can rely on the ones before it.
std::string checkHeader(const json& doc, const std::filesystem::path& defaultBuildList, Scenario& out, bool& unreadable,
                        SceneFileCache* files) {
    static constexpr Keys kHeader = {"name", "scenes", "seed", "screen", "frame", "store", "statics", "steps"};
    // Comes before any value is read, so a misspelt optional key such as "seeds" is an error and
    // does not quietly leave the default in force.
    for (const auto& [key, value] : doc.items())
        if (!oneOf(key, kHeader)) return "unknown header key \"" + key + "\" (a scenario has " + listOf(kHeader) + ")";
    if (doc.contains("name")) {
        if (std::string e = needText(doc["name"], "name"); !e.empty()) return e;
        out.name = doc["name"].get<std::string>();
    }
    if (doc.contains("seed"))
        if (std::string e = checkSeed(doc["seed"], out.seed); !e.empty()) return e;
    if (doc.contains("screen")) {
        if (std::string e = needVector(doc["screen"], 2, "screen"); !e.empty()) return e;
        glm::vec2 s{doc["screen"][0].get<float>(), doc["screen"][1].get<float>()};
        // needVector has allowed any two numbers, so zero and negative sizes are caught here,
        // before out.screen is changed.
        if (s.x <= 0.0f || s.y <= 0.0f)
            return "screen: the width and height must be above 0, found " + jsonText(doc["screen"]);
        out.screen = s;
    }
    if (doc.contains("frame")) {
        if (std::string e = needNumber(doc["frame"], "frame"); !e.empty()) return e;
        out.frame = doc["frame"].get<double>();
        // Written as a negation so that NaN would fail as well. framesFor divides by this value.
        if (!(out.frame > 0.0)) return "frame: the real step must be above 0, found " + jsonText(doc["frame"]);
    }
    if (doc.contains("store"))
        if (std::string e = checkStoreValues(doc["store"], out); !e.empty()) return e;
    if (doc.contains("statics"))
        if (std::string e = checkStatics(doc["statics"], out); !e.empty()) return e;

    // Leaving out "scenes" means the same as writing "default".
    std::string scenes = "default";
    if (doc.contains("scenes")) {
        if (std::string e = needText(doc["scenes"], "scenes"); !e.empty()) return e;
        scenes = doc["scenes"].get<std::string>();
    }
    // Any other name is resolved from the scenario file's own folder, so out.file must be set by
    // now; an absolute path replaces that folder. A file really called default can be reached as
    // ./default.
    out.buildListFile = scenes == "default" ? defaultBuildList : out.file.parent_path() / scenes;
    if (std::string e = readBuildList(out.buildListFile, out.buildList, files); !e.empty()) {
        // Marks a failure to read the build list, as distinct from a mistake in the scenario's own
        // contents.
        unreadable = true;
        return "scenes: " + e;
    }
    // An empty array is accepted and gives a scenario with no steps.
    if (!doc.contains("steps") || !doc["steps"].is_array()) return "\"steps\" must be an array of steps";
    return {};
}

} // namespace

// Rounds up, so a wait lasts at least the time asked for, less a slack of 1e-9 seconds. The slack
// stops a tiny excess from costing a frame: 3.0000000001 seconds with a frame of 1 gives 3, not 4.
long long framesFor(double seconds, double frame) {
    // The negated comparisons also send NaN to 0.
    if (!(seconds > 0.0) || !(frame > 0.0)) return 0;
    double n = std::ceil((seconds - 1e-9) / frame);
    // A time shorter than the slack goes negative after the subtraction; with a very small frame
    // it could round to a negative count.
    if (n < 0.0) return 0;
    // Converting a double too large for long long is undefined, so huge and infinite results are
    // capped before the cast.
    if (n > 9.0e18) return std::numeric_limits<long long>::max();
    return static_cast<long long>(n);
}

ScenarioReadResult parseScenario(const json& doc, const std::filesystem::path& file,
                                 const std::filesystem::path& defaultBuildList, Scenario& out, SceneFileCache* files) {
    // Starts from a fresh Scenario so that nothing from an earlier read remains. On failure, out
    // holds what was accepted up to that point, so callers must look at the result before using
    // it.
    out = Scenario{};
    out.file = file;
    // The file's name stands in until the header gives a "name".
    out.name = file.filename().string();
    ScenarioReadResult result;
    if (!doc.is_object()) {
        result.error = "a scenario is an object with \"steps\"";
        return result;
    }
    result.error = checkHeader(doc, defaultBuildList, out, result.unreadable, files);
    if (!result.ok()) return result;

    const json& steps = doc["steps"];
    for (std::size_t i = 0; i < steps.size(); ++i) {
        ScenarioStep step;
        // Counted from 1 for people reading messages: steps[0] is step 1.
        step.number = static_cast<int>(i) + 1;
        const std::string at = "step " + std::to_string(step.number);
        const json& s = steps[i];
        // With exactly one key guaranteed, begin() below is the step's key and value.
        if (!s.is_object() || s.size() != 1) {
            result.error = at + ": a step is an object with one key, found " + jsonText(s);
            return result;
        }
        step.key = s.begin().key();
        // Starts as the key and is refined by checkExpect, so a text check without its answer
        // reads: step 3 (expect text): needs "is".
        step.kind = step.key;
        step.value = s.begin().value();
        if (std::string e = checkStep(step, out); !e.empty()) {
            result.error = at + " (" + step.kind + "): " + e;
            return result;
        }
        // Reached only by a step that passed, with its frames and kind already filled in.
        out.steps.push_back(std::move(step));
    }
    return result;
}

ScenarioReadResult readScenario(const std::filesystem::path& file, const std::filesystem::path& defaultBuildList,
                                Scenario& out, SceneFileCache* files) {
    JsonResult parsed = readJsonFile(file, kMaxScenarioFileBytes);
    if (!parsed.ok()) {
        // parseScenario is not called on this path, so the same reset, file and name are set here;
        // a caller can still say which scenario failed.
        out = Scenario{};
        out.file = file;
        out.name = file.filename().string();
        // The second member is the unreadable flag, the one checkHeader raises for a build list it
        // can't read.
        return {parsed.error, true};
    }
    return parseScenario(parsed.value, file, defaultBuildList, out, files);
}

} // namespace platform
