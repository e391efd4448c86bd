#pragma once
// The page's save folder: /saves, kept in the browser's IndexedDB (emscripten's IDBFS), so the
// progress a visit saved is there after a reload. It is read in before the game starts and
// written back after every save the store makes.

#include <string>

namespace web {

class WebSaves {
  public:
    static constexpr const char* kFolder = "/saves";
    static constexpr const char* kFile = "/saves/settings.json";

    // Mounts the folder and starts reading it in from IndexedDB (asynchronous).
    void start();
    // Read in, or failed to (then the game starts from what is there: nothing).
    bool ready() const;
    // Why reading it in failed, or "".
    std::string readError() const;
    // Writes the folder back to IndexedDB (asynchronous; another write waits for it).
    void writeBack();
};

} // namespace web
