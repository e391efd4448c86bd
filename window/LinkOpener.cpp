/*
 * Copies the http and https values out of the build list once, then works through the
 * application's list of requested links and passes on those that equal a copied value exactly.
 */
#include "window/LinkOpener.hpp"

#include <algorithm>

#include "platform/SceneManager.hpp"
#include "platform/services/Application.hpp"
#include "platform/services/Log.hpp"

namespace window {

LinkOpener::LinkOpener(const platform::BuildList& list, Open open) : open_(std::move(open)) {
    for (const auto& [key, value] : list.settings)
        if (value.starts_with("https://") || value.starts_with("http://")) allowed_.push_back(value);
}

void LinkOpener::openNew(const platform::Application& app, platform::Log& log) {
    const std::vector<std::string>& links = app.openedLinks();
    // handled_ moves past refused and failed links too, so none is tried twice. It indexes the
    // application's own list, which must therefore only ever grow at its end.
    for (; handled_ < links.size(); ++handled_) {
        const std::string& url = links[handled_];
        if (!isAllowed(url)) {
            log.write("window: not opening \"" + url + "\": the build list names no such link");
            continue;
        }
        if (std::string e = open_(url); !e.empty())
            log.write("window: the browser did not open " + url + ": " + e);
        else
            log.write("window: opened " + url + " in the browser");
    }
}

bool LinkOpener::isAllowed(const std::string& url) const {
    return std::find(allowed_.begin(), allowed_.end(), url) != allowed_.end();
}

} // namespace window
