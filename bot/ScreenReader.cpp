/*
 * Searches the scene's object tree and turns the text found there into values. The button and text
 * lookups share one tree walk and differ only in the test they hand it, with sameWords comparing
 * the words for them. The countdown and the enemy counter are split at their separator and share
 * one strict number parser. No state is kept between calls; what is not found or cannot be read
 * comes back as null, an empty optional or false.
 */
#include "bot/ScreenReader.hpp"

#include <cctype>
#include <charconv>

#include "platform/core/Scene.hpp"
#include "platform/data/FieldJson.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIText.hpp"

namespace bot {

namespace {

using platform::SceneObject;

// The result points into the caller's characters, so it must not outlive them. Text of blanks
// alone becomes empty.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool labelled(const SceneObject& object, std::string_view label) {
    if (const auto* t = object.getComponent<platform::UIText>(); t && ScreenReader::sameWords(t->text, label))
        return true;
    // Looks one level down only: a text nested deeper does not label the button.
    for (const auto& child : object.children())
        if (const auto* t = child->getComponent<platform::UIText>(); t && ScreenReader::sameWords(t->text, label))
            return true;
    return false;
}

// Depth first, a parent before its children and a whole subtree before the next sibling; this
// order decides which of several matches counts as the first.
template <class Test> SceneObject* findFirst(const std::vector<std::shared_ptr<SceneObject>>& objects, Test&& test) {
    for (const auto& o : objects) {
        if (test(*o)) return o.get();
        if (SceneObject* found = findFirst(o->children(), test)) return found;
    }
    return nullptr;
}

int parseInt(std::string_view s, bool& ok) {
    s = trimmed(s);
    int n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // Only ever clears ok, so one flag can cover several calls. The digits must fill the whole
    // text: "5x", an empty text and a number too large for int all fail, while "-5" passes.
    ok = ok && ec == std::errc() && end == s.data() + s.size() && !s.empty();
    return n;
}

} // namespace

bool ScreenReader::sameWords(std::string_view a, std::string_view b) {
    a = trimmed(a);
    b = trimmed(b);
    if (a.size() != b.size()) return false;
    // The equal lengths checked above keep b[i] in range. The casts matter because tolower is
    // undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

SceneObject* ScreenReader::findButton(platform::Scene& scene, std::string_view label) {
    return findFirst(scene.roots(), [&](const SceneObject& o) {
        return o.getComponent<platform::UIButton>() != nullptr && labelled(o, label);
    });
}

// Passes over a button that cannot be pressed and goes on to a later one with the same label,
// where findButton would stop at the first.
SceneObject* ScreenReader::findPressable(platform::Scene& scene, std::string_view label) {
    return findFirst(scene.roots(), [&](const SceneObject& o) {
        const auto* b = o.getComponent<platform::UIButton>();
        return b && b->pressable() && labelled(o, label);
    });
}

SceneObject* ScreenReader::findText(platform::Scene& scene, std::string_view text) {
    return findFirst(scene.roots(), [&](const SceneObject& o) {
        const auto* t = o.getComponent<platform::UIText>();
        return t && sameWords(t->text, text);
    });
}

bool ScreenReader::shown(const SceneObject* object) {
    return object && !object->destroyed() && object->activeInHierarchy();
}

bool ScreenReader::pressable(const SceneObject* object) {
    if (!shown(object)) return false;
    const auto* button = object->getComponent<platform::UIButton>();
    return button && button->pressable();
}

// Hidden objects are read too. The pointer leads to the component's own string, so it is good only
// as long as that component is.
const std::string* ScreenReader::textOf(const SceneObject* object) {
    if (!object || object->destroyed()) return nullptr;
    const auto* t = object->getComponent<platform::UIText>();
    return t ? &t->text : nullptr;
}

std::string ScreenReader::pathOf(const SceneObject& object) {
    const auto& siblings = object.parent() ? object.parent()->children() : object.scene()->roots();
    int index = 0;
    int same = 0;
    // Counts the siblings of this name and notes this object's place among them. With children
    // Play, Quit, Play the last gets "Play[1]", the first "Play[0]", and Quit stays bare.
    for (const auto& s : siblings) {
        if (s->name() != object.name()) continue;
        if (s.get() == &object) index = same;
        ++same;
    }
    std::string segment = object.name();
    if (same > 1) segment += "[" + std::to_string(index) + "]";
    return object.parent() ? pathOf(*object.parent()) + "/" + segment : segment;
}

std::optional<double> ScreenReader::clockSeconds(std::string_view text) {
    text = trimmed(text);
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    bool ok = true;
    const int minutes = parseInt(text.substr(0, colon), ok);
    const int seconds = parseInt(text.substr(colon + 1), ok);
    if (!ok || minutes < 0 || seconds < 0) return std::nullopt;
    // "03:05" gives 3 * 60 + 5 = 185. Seconds are not held below 60, so "1:75" reads as 135.
    return minutes * 60.0 + seconds;
}

std::optional<int> ScreenReader::intField(const platform::Scene& scene, std::string_view type, std::string_view field) {
    for (platform::LogicComponent* c : scene.components()) {
        if (c->destroyed() || !c->attached() || c->type().name != type) continue;
        // The first live component of the type settles the answer: if it lacks the field or holds
        // no whole number there, later ones are not tried.
        auto f = platform::findField(*c, field);
        if (!f) return std::nullopt;
        const nlohmann::json value = platform::fieldToJson(f->ref);
        if (value.is_number_integer()) return value.get<int>();
        return std::nullopt;
    }
    return std::nullopt;
}

bool ScreenReader::counter(std::string_view text, int& remaining, int& total) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return false;
    bool ok = true;
    const int r = parseInt(text.substr(0, slash), ok);
    const int t = parseInt(text.substr(slash + 1), ok);
    if (!ok) return false;
    // Written only once both numbers have parsed, so the caller's values stay untouched on
    // failure.
    remaining = r;
    total = t;
    return true;
}

} // namespace bot
