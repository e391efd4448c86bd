#pragma once
// Opens the links the game asked for in the system's browser. The game's application service
// records one link a press (Rate Us, Privacy, More Games); each recorded link is opened once,
// and only when it is one the build list names among its settings: any other link is refused
// with a line in the log, whatever asked for it. How a link is opened is handed in (SDL's
// SDL_OpenURL in the window), so the gate runs without a browser.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {
struct BuildList;
class Application;
class Log;
} // namespace platform

namespace window {

class LinkOpener {
  public:
    // Opens the link in the browser: "" once it is on its way, else why not.
    using Open = std::function<std::string(const std::string& url)>;

    LinkOpener(const platform::BuildList& list, Open open);

    // Opens the links recorded since the last call, in the order they were asked for.
    void openNew(const platform::Application& app, platform::Log& log);

    // The http(s) links among the build list's settings: the only ones ever opened.
    const std::vector<std::string>& allowed() const { return allowed_; }

  private:
    bool isAllowed(const std::string& url) const;

    std::vector<std::string> allowed_;
    Open open_;
    std::size_t handled_ = 0;
};

} // namespace window
