/*
 * Compares one expectation, a JSON object, with the state of the running engine and answers in
 * text: empty when it holds, otherwise what was expected and what was found. The check is chosen
 * by the key the object contains; short ones are done in place, longer ones in helpers that build
 * their own message. Values are read without testing their type, so the object must have been
 * checked against its kind beforehand. The log cursor is carried from one call to the next, which
 * makes the result of log checks depend on their order.
 */
#include "scenario/ScenarioChecks.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Engine.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/data/FieldJson.hpp"
#include "platform/packages/AdNetwork.hpp"
#include "platform/services/StaticsRegistry.hpp"
#include "scenario/ScenarioText.hpp"

namespace platform {

namespace {

using nlohmann::json;

std::string quoted(const std::string& s) { return jsonText(json(s)); }

// The tolerance has the unit of the value compared: distance for a position, degrees for a
// rotation, plain difference for other numbers. The key is tested first because operator[] on a
// const json must not be given an absent key.
double withinOf(const json& expect) {
    return expect.contains("within") ? expect["within"].get<double>() : ScenarioChecks::kDefaultWithin;
}

// A component's field as JSON, or what stands in the way.
struct FieldRead {
    json value;
    std::string missing; // "" when read
};

// Looks up object, component and field in turn and stops at the first one missing, so the message
// names the exact gap. A field whose value is null still counts as read, since missing stays
// empty.
FieldRead readField(Scene& scene, const std::string& path, const std::string& type, const std::string& name) {
    SceneObject* object = scene.find(path);
    if (!object) return {json(), "no object at " + path};
    LogicComponent* component = object->findComponent(type);
    if (!component) return {json(), path + " has no " + type};
    auto field = findField(*component, name);
    // Every component can be switched on and off; a field of its own by that name comes first.
    if (!field && name == "enabled") return {json(component->enabled()), {}};
    if (!field) return {json(), type + " has no field named \"" + name + "\""};
    return {fieldToJson(field->ref), {}};
}

} // namespace

// Compares recursively and hands the same tolerance down to each nested number, so [1.0, 2.0]
// matches [1.0005, 2.0] at 0.001. An integer against a floating-point number also uses the
// tolerance. NaN matches nothing, not even NaN, because the comparison with within is then false.
bool sameJson(const json& expected, const json& found, double within) {
    if (expected.is_number() && found.is_number()) {
        // Whole numbers compare exactly: a double cannot hold every 64-bit value.
        if (expected.is_number_integer() && found.is_number_integer()) return expected == found;
        return std::fabs(expected.get<double>() - found.get<double>()) <= within;
    }
    if (expected.is_array() && found.is_array()) {
        if (expected.size() != found.size()) return false;
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (!sameJson(expected[i], found[i], within)) return false;
        return true;
    }
    if (expected.is_object() && found.is_object()) {
        // With equal sizes, finding each expected key in the other object proves that the key sets
        // are the same, so an extra key in found is a mismatch.
        if (expected.size() != found.size()) return false;
        for (const auto& [key, value] : expected.items())
            if (!found.contains(key) || !sameJson(value, found[key], within)) return false;
        return true;
    }
    // Reached by strings, booleans, null and values of different kinds. true does not equal 1
    // here, nor "1" the number 1.
    return expected == found;
}

// The order of the tests matters where one key serves two checks: "count" beside "log" is the
// number of log lines wanted, so "log" has to be tested before the "count" that counts tagged
// objects. The secondary keys "is" and "within" select nothing.
std::string ScenarioChecks::check(const json& expect) {
    Engine& engine = *engine_;
    if (expect.contains("scene")) {
        const std::string& want = expect["scene"].get_ref<const std::string&>();
        const std::string& now = engine.scene().name();
        if (want == now) return {};
        return "expected the scene " + quoted(want) + ", found " + (now.empty() ? "no scene loaded" : quoted(now));
    }
    // The time scale is compared within the tolerance, and the message repeats the expected number
    // from the JSON itself.
    if (expect.contains("timescale")) {
        double want = expect["timescale"].get<double>();
        double now = engine.clock().timeScale();
        if (std::fabs(want - now) <= withinOf(expect)) return {};
        return "expected the time scale " + jsonText(expect["timescale"]) + ", found " + jsonText(json(now));
    }
    for (const char* key : {"active", "shown", "exists"})
        if (expect.contains(key)) return checkObjectFlag(key, expect);
    if (expect.contains("text") || expect.contains("interactable") || expect.contains("field"))
        return checkComponentField(expect.contains("text")    ? "text"
                                   : expect.contains("field") ? "field"
                                                              : "interactable",
                                   expect);
    if (expect.contains("store")) return checkStore(expect);
    if (expect.contains("static")) {
        const std::string& name = expect["static"].get_ref<const std::string&>();
        json now = StaticsRegistry::instance().read(name);
        if (sameJson(expect["is"], now, withinOf(expect))) return {};
        return "expected " + name + " to be " + jsonText(expect["is"]) + ", found " + jsonText(now);
    }
    if (expect.contains("log")) return checkLog(expect, false);
    if (expect.contains("nolog")) return checkLog(expect, true);
    if (expect.contains("audio")) return checkAudio(expect["audio"]);
    if (expect.contains("ads")) return checkAds(expect["ads"]);
    if (expect.contains("opened")) {
        const std::string& link = expect["opened"].get_ref<const std::string&>();
        const auto& opened = engine.app().openedLinks();
        // The link may stand anywhere in the list: other links and their order do not matter, nor
        // how often it was opened.
        if (std::find(opened.begin(), opened.end(), link) != opened.end()) return {};
        std::string seen;
        for (const auto& l : opened) seen += (seen.empty() ? "" : ", ") + quoted(l);
        return "expected the link " + quoted(link) + " opened, found " + (seen.empty() ? "no link opened" : seen);
    }
    // Here "count" is an object holding the tag, and the number wanted is in "is". The comparison
    // is exact.
    if (expect.contains("count")) {
        const std::string& tag = expect["count"]["tag"].get_ref<const std::string&>();
        auto want = expect["is"].get<long long>();
        auto now = static_cast<long long>(engine.scene().countWithTag(tag));
        if (want == now) return {};
        return "expected " + std::to_string(want) + " active objects tagged " + quoted(tag) + ", found " +
               std::to_string(now);
    }
    if (expect.contains("position") || expect.contains("rotation"))
        return checkPose(expect.contains("position") ? "position" : "rotation", expect);
    if (expect.contains("grounded")) return checkGrounded(expect);
    if (expect.contains("sky")) {
        const std::string& want = expect["sky"].get_ref<const std::string&>();
        const Sky* sky = engine.scene().sky();
        if (sky && sky->name == want) return {};
        return "expected the sky " + quoted(want) + ", found " + (sky ? quoted(sky->name) : std::string("no sky"));
    }
    // Asks the component's own switch directly. A "field" check with the name "enabled" differs:
    // there a field of that name on the component comes first.
    if (expect.contains("enabled")) {
        const std::string& path = expect["enabled"]["object"].get_ref<const std::string&>();
        const std::string& type = expect["enabled"]["component"].get_ref<const std::string&>();
        const bool want = expect["is"].get<bool>();
        const std::string what = "expected " + path + " " + type + " enabled " + (want ? "true" : "false");
        SceneObject* object = engine.scene().find(path);
        if (!object) return what + ", found no object at " + path;
        LogicComponent* c = object->findComponent(type);
        if (!c) return what + ", found no " + type + " on it";
        if (c->enabled() == want) return {};
        return what + ", found " + (c->enabled() ? "true" : "false");
    }
    if (expect.contains("gui")) {
        const std::string& text = expect["gui"].get_ref<const std::string&>();
        // "is" may be left out here and then means true, unlike in the other checks that read it.
        const bool want = expect.value("is", true);
        const bool drawn = engine.gui().drawn(text) != nullptr;
        if (drawn == want) return {};
        return "expected " + quoted(text) + (want ? " drawn" : " not drawn") +
               " by the immediate GUI in the last frame, found it " + (drawn ? "drawn" : "not drawn");
    }
    // The value of "quit" is not looked at; the key alone asks for an application that has quit.
    if (expect.contains("quit")) {
        if (engine.hasQuit()) return {};
        return "expected the application to have quit, found it running";
    }
    // Reached when no known key is present. The non-empty text makes it count as a failed
    // expectation instead of passing silently.
    return "unknown check " + jsonText(expect);
}

// "exists" accepts a missing object as an answer, so with "is" false it passes when nothing is
// found. For "active" and "shown" a missing object fails the check whichever value is wanted.
std::string ScenarioChecks::checkObjectFlag(const std::string& key, const json& expect) {
    const std::string& path = expect[key].get_ref<const std::string&>();
    const bool want = expect["is"].get<bool>();
    SceneObject* object = engine_->scene().find(path);
    if (key == "exists") {
        // An object marked destroyed can still be returned by find, so it is counted as gone here.
        bool now = object && !object->destroyed();
        if (now == want) return {};
        return std::string("expected ") + (want ? "an object at " : "no object at ") + path + ", found " +
               (now ? "one" : "none");
    }
    const std::string what = key == "active" ? " active " : " shown ";
    if (!object) return "expected " + path + what + (want ? "true" : "false") + ", found no object at " + path;
    // "active" asks for the object's own flag and "shown" for its state in the hierarchy, so the
    // two can differ for one object.
    bool now = key == "active" ? object->activeSelf() : object->activeInHierarchy();
    if (now == want) return {};
    return "expected " + path + what + (want ? "true" : "false") + ", found " + (now ? "true" : "false");
}

// Compares in world space. "is" must hold three numbers: coordinates for a position, Euler angles
// in degrees for a rotation.
std::string ScenarioChecks::checkPose(const std::string& key, const json& expect) {
    const std::string& path = expect[key].get_ref<const std::string&>();
    const json& is = expect["is"];
    const glm::vec3 want{is[0].get<float>(), is[1].get<float>(), is[2].get<float>()};
    const std::string what = "the world " + key + " of " + path + " to be " + jsonText(is);
    SceneObject* object = engine_->scene().find(path);
    if (!object) return "expected " + what + ", found no object at " + path;
    const double within = withinOf(expect);
    if (key == "position") {
        const glm::vec3 now = object->position();
        // The tolerance is a straight-line distance, not a limit for each axis. An object off by
        // 0.1 on all three axes is about 0.173 away and fails at 0.15.
        if (glm::length(now - want) <= within) return {};
        return "expected " + what + ", found " + jsonText(json{now.x, now.y, now.z});
    }
    // Rotations compare as rotations: the angle between them, in degrees, so that the many Euler
    // spellings of one rotation (90 and -270) agree.
    const glm::quat delta = glm::conjugate(object->rotation()) * glm::quat(glm::radians(want));
    // delta is the rotation left over between the two; the conjugate serves as the inverse, which
    // holds for unit quaternions. The length of its vector part is the sine of half the angle, and
    // w is the cosine.
    const double axis = glm::length(glm::vec3(delta.x, delta.y, delta.z));
    // A quaternion and its negative are the same rotation, so the sign of w is dropped. Wanting
    // 270 about one axis with the object at -90 gives w = -1 and axis = 0: with fabs the angle is
    // 0, without it 360. atan2 also stays exact for tiny angles and accepts a w that rounding has
    // pushed slightly past 1, where acos would not.
    const double angle = glm::degrees(2.0 * std::atan2(axis, std::fabs(static_cast<double>(delta.w))));
    if (angle <= within) return {};
    const glm::vec3 now = object->eulerAngles();
    return "expected " + what + " (Euler degrees), found " + jsonText(json{now.x, now.y, now.z});
}

// Standing on something: solid ground (a collider or the terrain) within a short step below the
// object's position, so that a walk made of `move` steps can show it never left the ground.
std::string ScenarioChecks::checkGrounded(const json& expect) {
    // The ray starts 0.5 above the position and is 0.75 long, so for an object at height 2.0 it
    // covers 2.5 down to 1.75. Starting above lets feet that have sunk slightly into the ground
    // still find it.
    static constexpr float kAbove = 0.5f, kBelow = 0.25f;
    const std::string& path = expect["grounded"].get_ref<const std::string&>();
    const bool want = expect["is"].get<bool>();
    SceneObject* object = engine_->scene().find(path);
    if (!object) return "expected " + path + " grounded " + (want ? "true" : "false") + ", found no object at " + path;
    const glm::vec3 feet = object->position();
    const auto hit = engine_->physics().raycast(engine_->scene(), feet + glm::vec3(0, kAbove, 0), glm::vec3(0, -1, 0),
                                                kAbove + kBelow);
    if (hit.has_value() == want) return {};
    // Without a hit this is a mere placeholder; the message reads its height only when there was
    // one.
    const glm::vec3 at = hit ? hit->point : feet;
    return "expected " + path + (want ? " to stand on ground" : " off the ground") + " at " +
           jsonText(json{feet.x, feet.y, feet.z}) +
           (hit ? ", found ground at height " + jsonText(json(at.y))
                : ", found nothing solid within " + jsonText(json(kBelow)) + " below it");
}

// "text" and "interactable" are short forms of "field" with the component and the field name
// filled in: {"text": "A/B"} reads UIText.text on A/B. All three then share one lookup and one
// message, so a change to the field path affects them together.
std::string ScenarioChecks::checkComponentField(const std::string& key, const json& expect) {
    std::string path, type, name;
    if (key == "field") {
        const json& f = expect["field"];
        path = f["object"].get<std::string>();
        type = f["component"].get<std::string>();
        name = f["name"].get<std::string>();
    } else {
        path = expect[key].get<std::string>();
        type = key == "text" ? "UIText" : "UIButton";
        name = key;
    }
    const std::string what = path + " " + type + "." + name;
    FieldRead read = readField(engine_->scene(), path, type, name);
    if (!read.missing.empty())
        return "expected " + what + " to be " + jsonText(expect["is"]) + ", found " + read.missing;
    if (sameJson(expect["is"], read.value, withinOf(expect))) return {};
    return "expected " + what + " to be " + jsonText(expect["is"]) + ", found " + jsonText(read.value);
}

std::string ScenarioChecks::checkStore(const json& expect) {
    const SettingsStore& store = engine_->store();
    const std::string& key = expect["store"].get_ref<const std::string&>();
    // Both types are asked for, whichever is expected, so that a failure can show a value stored
    // under the other type. If both answer, the message shows the int.
    auto asInt = store.findInt(key);
    auto asFloat = store.findFloat(key);
    std::string now = asInt     ? "the int " + std::to_string(*asInt)
                      : asFloat ? "the float " + jsonText(json(*asFloat))
                                : std::string("no value");
    if (expect.contains("absent")) {
        if (!store.has(key)) return {};
        return "expected no value under " + quoted(key) + ", found " + now;
    }
    if (expect.contains("int")) {
        int want = expect["int"].get<int>();
        // The type has to match as well as the number: a key that holds a float does not satisfy
        // an "int" check, and no tolerance applies.
        if (asInt && *asInt == want) return {};
        return "expected the int " + std::to_string(want) + " under " + quoted(key) + ", found " + now;
    }
    double want = expect["float"].get<double>();
    // The stored float is widened before subtracting. A stored 0.1 becomes about 0.1000000015, so
    // with a tolerance of 0 it would not match the 0.1 written in the scenario.
    if (asFloat && std::fabs(static_cast<double>(*asFloat) - want) <= withinOf(expect)) return {};
    return "expected the float " + jsonText(expect["float"]) + " under " + quoted(key) + ", found " + now;
}

// Lines are compared whole, from the cursor on. A plain "log" takes the first match and leaves the
// cursor just behind it, so successive checks must find their lines in order: after lines A, B, A,
// two checks for A both pass, and a following check for B fails. When a plain "log" fails, the
// cursor stays where it was.
std::string ScenarioChecks::checkLog(const json& expect, bool none) {
    const auto& lines = engine_->log().lines();
    const std::string& want = expect[none ? "nolog" : "log"].get_ref<const std::string&>();
    // The cursor can lie past the end if the log has become shorter. Clamping it keeps the
    // unsigned subtractions below from wrapping round.
    const std::size_t from = std::min(logCursor_, lines.size());
    const std::string since = "from log line " + std::to_string(from + 1) + " on";
    if (!none && !expect.contains("count")) {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i] == want) {
                logCursor_ = i + 1;
                return {};
            }
        // Show the latest lines looked at: the usual mistake is a near miss in the text.
        std::string seen;
        constexpr std::size_t kShown = 5;
        // Start of the last five lines, but never before the cursor. With 12 lines and from = 9
        // only three are left, so first is 9; with from = 2 it is 7.
        std::size_t first = lines.size() - std::min(kShown, lines.size() - from);
        for (std::size_t i = first; i < lines.size(); ++i) seen += (seen.empty() ? "" : " | ") + quoted(lines[i]);
        return "expected the log line " + quoted(want) + " " + since + ", found " +
               (from == lines.size()
                    ? std::string("no line written since")
                    : "none among " + std::to_string(lines.size() - from) + " lines (last: " + seen + ")");
    }
    // "nolog" and "log" with "count" have to look at all the remaining lines, so neither stops at
    // the first match.
    long long count = 0;
    std::size_t firstAt = 0;
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == want && count++ == 0) firstAt = i;
    // The whole rest of the log is used up, whether the check passes or fails. A later log check
    // sees just the lines written after this point, so a plain "log" for one of these lines must
    // come before.
    logCursor_ = lines.size();
    if (none) {
        if (count == 0) return {};
        return "expected no log line " + quoted(want) + " " + since + ", found " + std::to_string(count) +
               " (first at line " + std::to_string(firstAt + 1) + ")";
    }
    long long wantCount = expect["count"].get<long long>();
    if (count == wantCount) return {};
    return "expected " + std::to_string(wantCount) + (wantCount == 1 ? " log line " : " log lines ") + quoted(want) +
           " " + since + ", found " + std::to_string(count);
}

// Adds up the plays of the clip over all audio sources on the object, so it does not matter which
// one played it. The total must match exactly.
std::string ScenarioChecks::checkAudio(const json& audio) {
    const std::string& path = audio["object"].get_ref<const std::string&>();
    const std::string& clip = audio["clip"].get_ref<const std::string&>();
    const long long want = audio["count"].get<long long>();
    const std::string what = "the clip " + quoted(clip) + " played " + std::to_string(want) + " times on " + path;
    SceneObject* object = engine_->scene().find(path);
    if (!object) return "expected " + what + ", found no object at " + path;
    auto sources = object->getComponents<AudioSource>();
    // An object without a source fails even when 0 plays are wanted, so a wrong path cannot pass
    // as silence.
    if (sources.empty()) return "expected " + what + ", found no AudioSource there";
    long long now = 0;
    for (AudioSource* s : sources) now += s->playCount(clip);
    if (now == want) return {};
    return "expected " + what + ", found " + std::to_string(now);
}

// Compares just the counters named in the object and collects each mismatch, joined by "; ",
// instead of stopping at the first. An empty object passes.
std::string ScenarioChecks::checkAds(const json& ads) {
    const AdNetwork& net = engine_->service<AdNetwork>();
    std::string wrong;
    for (const auto& [name, value] : ads.items()) {
        const long long want = value.get<long long>();
        // The last branch takes whatever name is left as the starts counter, so a new counter
        // needs its own branch here or it would be compared with the wrong number.
        const long long now = name == "interstitial"    ? net.interstitials()
                              : name == "rewardedShown" ? net.rewardedShown()
                              : name == "fetches"       ? net.fetches()
                                                        : net.starts();
        if (want != now)
            wrong += (wrong.empty() ? "" : "; ") + std::string("expected ") + name + " " + std::to_string(want) +
                     ", found " + std::to_string(now);
    }
    return wrong;
}

} // namespace platform
