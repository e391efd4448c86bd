/*
 * Answers questions about a view's list of drawn elements and holds no state between calls. The
 * order of that list matters: a later element counts as drawn over an earlier one, so the search
 * for a label's button face walks backwards and the test for something on top walks forwards. A
 * press lookup chains the two, from matching words to their face to whatever covers the face's
 * middle. The number readers work on plain text and report failure instead of guessing when a
 * clock or counter doesn't parse whole.
 */
#include "bot/Screen.hpp"

#include <charconv>

namespace bot {

namespace {

// Plain ASCII: the game's texts are, and a locale's rules are not what a glance at a screen needs.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Clears `ok` on failure but never sets it back to true, so one flag can serve two calls in a row.
// The whole trimmed text must be the number: "5x", an empty text and a value too big for an int
// all fail. A leading minus is accepted.
int parseInt(std::string_view s, bool& ok) {
    s = trimmed(s);
    int n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    ok = ok && ec == std::errc() && end == s.data() + s.size() && !s.empty();
    return n;
}

// Something a player sees as drawn over what lies beneath: a picture, a panel, a button face.
// A bare text lets the eye (and the finger) through.
bool opaque(const view::UiElement& e) { return e.button || !e.art.empty() || e.colour.a > 0.05f; }

// The button face a label is drawn on: the element itself, or the last button before it whose
// rectangle holds the label's middle.
const view::UiElement* faceOf(const view::View& v, const view::UiElement& label) {
    if (label.button) return &label;
    const auto ui = v.ui();
    const glm::vec2 middle = label.rect.centre();
    // The index comes from pointer subtraction, so `label` must be an element of this view's own
    // list, not a copy. The decrement inside the condition starts the walk just before the label
    // and ends it cleanly after index 0.
    for (std::size_t i = static_cast<std::size_t>(&label - ui.data()); i-- > 0;)
        if (ui[i].button && ui[i].rect.contains(middle)) return &ui[i];
    return nullptr;
}

} // namespace

bool Screen::sameWords(std::string_view a, std::string_view b) {
    a = trimmed(a);
    b = trimmed(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool Screen::containsWords(std::string_view text, std::string_view part) {
    if (part.empty()) return true;
    // Adding on the left avoids subtracting unsigned sizes, which would wrap when `part` is longer
    // than `text`.
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
        std::size_t j = 0;
        while (j < part.size() && lower(text[i + j]) == lower(part[j])) ++j;
        if (j == part.size()) return true;
    }
    return false;
}

bool Screen::covered(const view::View& v, const view::UiElement* below, glm::vec2 p) {
    const auto ui = v.ui();
    // Starts one past `below` so it can't cover itself; with null, the whole list is tested.
    const std::size_t from = below ? static_cast<std::size_t>(below - ui.data()) + 1 : 0;
    for (std::size_t i = from; i < ui.size(); ++i)
        if (opaque(ui[i]) && ui[i].rect.contains(p)) return true;
    return false;
}

std::optional<Screen::Button> Screen::button(const view::View& v, std::string_view label) {
    for (const view::UiElement& e : v.ui()) {
        if (e.text.empty() || !sameWords(e.text, label)) continue;
        const view::UiElement* face = faceOf(v, e);
        // Goes on rather than giving up, since a later element with the same words may be
        // pressable.
        if (!face || face->dimmed) continue;
        const glm::vec2 middle = face->rect.centre();
        if (covered(v, face, middle)) continue;
        return Button{face->rect};
    }
    return std::nullopt;
}

bool Screen::showsButton(const view::View& v, std::string_view label) {
    for (const view::UiElement& e : v.ui())
        if (!e.text.empty() && sameWords(e.text, label) && faceOf(v, e)) return true;
    return false;
}

bool Screen::shows(const view::View& v, std::string_view text) {
    return findText(v, [&](std::string_view t) { return sameWords(t, text); }) != nullptr;
}

bool Screen::showsPart(const view::View& v, std::string_view part) {
    return findText(v, [&](std::string_view t) { return containsWords(t, part); }) != nullptr;
}

const view::UiElement* Screen::control(const view::View& v, std::string_view name) {
    for (const view::UiElement& e : v.ui()) {
        if (!e.text.empty()) continue;
        if (containsWords(e.art, name)) return &e;
    }
    return nullptr;
}

std::optional<double> Screen::clockSeconds(std::string_view text) {
    if (text.size() > 24) return std::nullopt;
    text = trimmed(text);
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    bool ok = true;
    const int minutes = parseInt(text.substr(0, colon), ok);
    const int seconds = parseInt(text.substr(colon + 1), ok);
    if (!ok || minutes < 0 || seconds < 0) return std::nullopt;
    // "03:05" gives 3 * 60 + 5 = 185. Seconds aren't capped at 59, so "1:75" gives 135.
    return minutes * 60.0 + seconds;
}

bool Screen::counter(std::string_view text, int& first, int& second) {
    if (text.size() > 24) return false;
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return false;
    bool ok = true;
    const int a = parseInt(text.substr(0, slash), ok);
    const int b = parseInt(text.substr(slash + 1), ok);
    if (!ok) return false;
    // Written only once both halves have parsed, so a failed call leaves the caller's values
    // alone.
    first = a;
    second = b;
    return true;
}

std::optional<int> Screen::lastNumber(std::string_view text) {
    // Scans back from the end: in "Score 150" `end` stays 9 and `start` stops at 6. A minus isn't
    // a digit, so "-5" reads as 5.
    std::size_t end = text.size();
    while (end > 0 && !digit(text[end - 1])) --end;
    if (end == 0) return std::nullopt;
    std::size_t start = end;
    while (start > 0 && digit(text[start - 1])) --start;
    int n = 0;
    std::from_chars(text.data() + start, text.data() + end, n);
    return n;
}

} // namespace bot
