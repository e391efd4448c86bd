#include "web/WebInput.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <emscripten/html5.h>

namespace web {

namespace {

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& in = *static_cast<WebInput*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const glm::vec2 at(static_cast<float>(t.targetX), static_cast<float>(t.targetY));
        const int id = static_cast<int>(t.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            in.fingerDown(id, at);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            in.fingerMoved(id, at);
        else
            in.fingerUp(id, at, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
    }
    // Ours: no scrolling, zooming or the mouse events a browser makes up from touches.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& in = *static_cast<WebInput*>(user);
    const glm::vec2 at(static_cast<float>(e->targetX), static_cast<float>(e->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0)
        in.fingerDown(WebInput::kMouseId, at);
    else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
        in.fingerMoved(WebInput::kMouseId, at);
    else if ((type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) || type == EMSCRIPTEN_EVENT_MOUSELEAVE)
        in.fingerUp(WebInput::kMouseId, at, false);
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    return static_cast<WebInput*>(user)->keyChanged(e->key, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat) ? EM_TRUE
                                                                                                         : EM_FALSE;
}

// The browser's key name as the game spells it: "ArrowRight" is "RightArrow", "p" is "P".
std::string gameKeyName(const char* key) {
    static constexpr std::pair<const char*, const char*> kNames[] = {{"ArrowRight", "RightArrow"},
                                                                     {"ArrowLeft", "LeftArrow"},
                                                                     {"ArrowUp", "UpArrow"},
                                                                     {"ArrowDown", "DownArrow"},
                                                                     {" ", "Space"},
                                                                     {"Enter", "Return"}};
    for (const auto& [browser, game] : kNames)
        if (std::strcmp(key, browser) == 0) return game;
    std::string name = key;
    if (name.size() == 1) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

} // namespace

void WebInput::attach(const char* canvas) {
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseleave_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
}

WebInput::Finger* WebInput::find(int id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

void WebInput::fingerDown(int id, glm::vec2 at) {
    if (Finger* f = find(id)) {
        // A finger the browser never told us had lifted: it is a new touch.
        if (!f->lifted) f->at = at;
        f->moved = true;
        return;
    }
    Finger f;
    f.id = id;
    f.at = at;
    fingers_.push_back(f);
}

void WebInput::fingerMoved(int id, glm::vec2 at) {
    Finger* f = find(id);
    if (!f || f->lifted) return;
    f->moved = f->moved || at != f->at;
    f->at = at;
}

void WebInput::fingerUp(int id, glm::vec2 at, bool canceled) {
    Finger* f = find(id);
    if (!f || f->lifted) return;
    f->at = at;
    f->lifted = true;
    f->canceled = canceled;
}

bool WebInput::keyChanged(const char* key, bool down, bool repeat) {
    const std::string name = gameKeyName(key);
    bool steers = true;
    if (name == "LeftArrow" || name == "A")
        left_ = down;
    else if (name == "RightArrow" || name == "D")
        right_ = down;
    else if (name == "UpArrow" || name == "W")
        up_ = down;
    else if (name == "DownArrow" || name == "S")
        down_ = down;
    else
        steers = name == "Space";
    axesChanged_ = axesChanged_ || steers;
    if (!repeat) keys_.push_back({name, down});
    // The page's own keys (reload, zoom, developer tools) stay the browser's.
    return steers || name.size() == 1;
}

void WebInput::updateAxes(platform::Input& input) {
    if (!axesChanged_) return;
    axesChanged_ = false;
    input.setAxis("Horizontal", static_cast<float>(right_) - static_cast<float>(left_));
    input.setAxis("Vertical", static_cast<float>(up_) - static_cast<float>(down_));
}

void WebInput::apply(platform::Input& input, const ScreenFit& fit) {
    for (const KeyChange& k : keys_) {
        input.setKey(k.name, k.down);
        if (k.name == "Space") input.setButton("Jump", k.down);
    }
    keys_.clear();
    updateAxes(input);

    frame_.clear();
    for (Finger& f : fingers_) {
        platform::Touch t;
        t.id = f.id;
        t.position = fit.toScreen(f.at);
        if (!f.began) {
            t.phase = platform::TouchPhase::Began;
            f.began = true;
        } else if (f.lifted) {
            t.phase = f.canceled ? platform::TouchPhase::Canceled : platform::TouchPhase::Ended;
            t.deltaPosition = t.position - f.sent;
            f.done = true;
        } else if (f.moved) {
            t.phase = platform::TouchPhase::Moved;
            t.deltaPosition = t.position - f.sent;
        } else {
            t.phase = platform::TouchPhase::Stationary;
        }
        f.moved = false;
        f.sent = t.position;
        frame_.push_back(t);
    }
    // A finger whose end is staged is gone; one that began and lifted between two frames ends next frame.
    std::erase_if(fingers_, [](const Finger& f) { return f.done; });
    if (!frame_.empty()) input.stageTouches(frame_);
}

} // namespace web
