#pragma once
// Quitting and opening links. Headless, both are recorded; a link is never passed to a shell.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Application {
  public:
    // Asks the application to quit; the engine shuts down at the end of the frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool hasQuit() const { return hasQuit_; }
    void markQuit() { hasQuit_ = true; }

    // Records the link; only http and https links are accepted.
    bool openLink(std::string_view url);
    const std::vector<std::string>& openedLinks() const { return opened_; }

  private:
    bool quitRequested_ = false;
    bool hasQuit_ = false;
    std::vector<std::string> opened_;
};

} // namespace platform
