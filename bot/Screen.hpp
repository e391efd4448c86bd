#pragma once
// How the bot reads the 2D layer of a view: buttons by the words on them, texts, the on-screen
// controls by their pictures, whether something covers a point, the countdown and counters.
// Reading only.

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "view/View.hpp"

namespace bot {

class Screen {
  public:
    // A button a finger can press now: its face's rectangle, whose middle is touched.
    struct Button {
        view::ScreenRect rect;
    };

    // The button whose words read `label` (ignoring case and surrounding blanks), drawn live (not
    // dimmed) and not covered at its middle by something drawn over it. None when there is none.
    static std::optional<Button> button(const view::View& v, std::string_view label);
    // Whether a button with those words is drawn at all, pressable or not.
    static bool showsButton(const view::View& v, std::string_view label);
    // Whether some element's words read `text` (the same comparison), or contain it.
    static bool shows(const view::View& v, std::string_view text);
    static bool showsPart(const view::View& v, std::string_view part);
    // The first element whose words satisfy `test`.
    template <class Test> static const view::UiElement* findText(const view::View& v, Test&& test) {
        for (const view::UiElement& e : v.ui())
            if (!e.text.empty() && test(e.text)) return &e;
        return nullptr;
    }
    // An on-screen control by the art it is drawn with ("stick", "pad", "shoot_button"): the
    // first wordless element whose art's name contains `name`, ignoring case.
    static const view::UiElement* control(const view::View& v, std::string_view name);
    // Something drawn after `below` covers point `p`: an element that shows itself there.
    static bool covered(const view::View& v, const view::UiElement* below, glm::vec2 p);

    // The countdown "03:05" (minutes may have more digits: "010:00") in seconds.
    static std::optional<double> clockSeconds(std::string_view text);
    // A counter "3 / 5" or "0/3": the first and second numbers.
    static bool counter(std::string_view text, int& first, int& second);
    // The last whole number in a text: "Score 150" is 150.
    static std::optional<int> lastNumber(std::string_view text);

    static bool sameWords(std::string_view a, std::string_view b);
    static bool containsWords(std::string_view text, std::string_view part);
};

} // namespace bot
