#include "view/TextMarkup.hpp"

namespace view {

namespace {

bool isMarkup(std::string_view tag) {
    return tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" || tag == "/color" ||
           tag.starts_with("size=") || tag.starts_with("color=");
}

} // namespace

void plainText(std::string_view in, std::string& out) {
    out.clear();
    // The words between tags go over whole; a '<' that opens no known tag is drawn as written.
    for (std::size_t i = 0; i < in.size();) {
        const std::size_t open = in.find('<', i);
        if (open == std::string_view::npos) {
            out.append(in.substr(i));
            break;
        }
        out.append(in.substr(i, open - i));
        const std::size_t close = in.find('>', open);
        if (close != std::string_view::npos && isMarkup(in.substr(open + 1, close - open - 1))) {
            i = close + 1;
        } else {
            out += '<';
            i = open + 1;
        }
    }
}

} // namespace view
