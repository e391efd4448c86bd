#include "view/TextMarkup.hpp"

namespace view {

void plainText(std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size();) {
        if (in[i] == '<') {
            const std::size_t close = in.find('>', i);
            const std::string_view tag =
                close == std::string_view::npos ? std::string_view() : in.substr(i + 1, close - i - 1);
            if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" || tag == "/color" ||
                tag.starts_with("size=") || tag.starts_with("color=")) {
                i = close + 1;
                continue;
            }
        }
        out += in[i++];
    }
}

} // namespace view
