#include "platform/services/Application.hpp"

namespace platform {

bool Application::openLink(std::string_view url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) return false;
    opened_.emplace_back(url);
    return true;
}

} // namespace platform
