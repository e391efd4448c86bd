#pragma once
// A UI text as it is drawn: the rich-text markup the game's texts carry ("<b>", "<i>",
// "<size=35>", "<color=#ff0000>" and their closing tags) taken out. Anything else between angle
// brackets is drawn as written.

#include <string>
#include <string_view>

namespace view {

// Writes the drawn text of `in` into `out` (its room reused).
void plainText(std::string_view in, std::string& out);

} // namespace view
