#pragma once
// The game in the page: the engine over the bundled scenes (packed as /scenes), the save in the
// browser's storage, a person's touches or the bot's hands as input, drawn to the canvas with
// WebGL 2. The page's requestAnimationFrame loop calls frame().

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Engine.hpp"
#include "view/ViewBuilder.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "web/FrameTimes.hpp"
#include "web/PageView.hpp"
#include "web/WebAudio.hpp"
#include "web/WebBot.hpp"
#include "web/WebInput.hpp"
#include "web/WebSaves.hpp"

namespace web {

class WebApp {
  public:
    WebApp();
    // Sets up the page's side; "" or what keeps the game from running here (no WebGL 2).
    std::string init();
    void frame();
    // The page's first touch, click or key: the sound starts (browsers allow it from a gesture only).
    void startAudio();

  private:
    // Once the saves are read in: the store, the build list and the first scene.
    bool startGame();
    void forwardLog();
    void keepSave();
    void openLinks();

    platform::Engine engine_;
    WebSaves saves_;
    WebInput input_;
    PageView view_;
    // What the player sees of each frame drawn; the bot plays from the last one.
    view::ViewBuilder sightBuilder_;
    view::View sight_;
    WebAudio audio_;
    platform::AudioMixer& mixer_;
    FrameTimes times_;
    ScreenFit shownFit_{.scale = 0.0f};
    std::unique_ptr<WebBot> bot_;
    bool started_ = false;
    bool failed_ = false;
    int serial_ = -1;
    std::size_t logShown_ = 0;
    std::size_t linksOpened_ = 0;
    std::uint64_t writes_ = 0;
    double lastNow_ = 0.0;
};

} // namespace web
