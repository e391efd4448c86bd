/*
 * Turns browser events into calls on the input mapper. The callbacks run between frames and reach
 * the WebInput through their user pointer; finger(), mouse() and key() convert positions and key
 * names and pass them to the mapper, where they gather until apply() stages them for the engine.
 * Positions use the fit last given by setFit(), so a resize takes effect with the next frame's
 * fit.
 */
#include "web/WebInput.hpp"

#include <cstring>
#include <string>
#include <string_view>

#include <emscripten/html5.h>

#include "platform/Engine.hpp"

namespace web {

namespace {

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& in = *static_cast<WebInput*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not cause this event; the event's type is true only
        // of the changed ones.
        if (t.isChanged) in.finger(type, t.identifier, {static_cast<float>(t.targetX), static_cast<float>(t.targetY)});
    }
    // Ours: no scrolling, zooming or the mouse events a browser makes up from touches.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    static_cast<WebInput*>(user)->mouse(type, e->button,
                                        {static_cast<float>(e->targetX), static_cast<float>(e->targetY)});
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    // The mapper hears of the key even with a modifier held; the return value decides only whether
    // the browser acts on it too.
    const bool ours = static_cast<WebInput*>(user)->key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat);
    // With a modifier held it is the browser's shortcut (reload, zoom) as well.
    return ours && !e->ctrlKey && !e->metaKey && !e->altKey ? EM_TRUE : EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    // A hidden page may never get the matching key-up or touch end, which would leave them held on
    // return.
    if (e->hidden) static_cast<WebInput*>(user)->releaseAll();
    return EM_FALSE;
}

// A key's place on the keyboard ("KeyA", "ArrowLeft", "ControlLeft") as the game names the key;
// "" for keys the game has no name for.
std::string keyName(std::string_view code) {
    // "KeyA" becomes "A" and "Digit5" becomes "Alpha5". Codes tell the place, not the letter: the
    // key marked A on a French keyboard sends "KeyQ" and so gives "Q".
    if (code.size() == 4 && code.starts_with("Key")) return std::string(code.substr(3));
    if (code.size() == 6 && code.starts_with("Digit")) return "Alpha" + std::string(code.substr(5));
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {{"ArrowLeft", "LeftArrow"},
                                                                               {"ArrowRight", "RightArrow"},
                                                                               {"ArrowUp", "UpArrow"},
                                                                               {"ArrowDown", "DownArrow"},
                                                                               {"Space", "Space"},
                                                                               {"ControlLeft", "LeftControl"},
                                                                               {"ControlRight", "RightControl"},
                                                                               {"ShiftLeft", "LeftShift"},
                                                                               {"ShiftRight", "RightShift"},
                                                                               {"Escape", "Escape"},
                                                                               {"Enter", "Return"},
                                                                               {"Tab", "Tab"}};
    for (const auto& [browser, game] : kNames)
        if (code == browser) return std::string(game);
    return {};
}

} // namespace

// The browser keeps `this` as each callback's user pointer, so the object must stay at its address
// for as long as events can come.
void WebInput::attach(const char* canvas) {
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseleave_callback(canvas, this, EM_TRUE, onMouse);
    // A canvas gets key events only while it has the focus; the window gets them without it.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
}

void WebInput::finger(int type, long long id, glm::vec2 at) {
    // Mouse buttons are the mapper's sources 0 and 1; browsers number fingers from 0 as well.
    const long long source = id + 2;
    const glm::vec2 p = fit_.toScreen(at);
    // Touchend and touchcancel both end in the lift, so a touch the browser takes away does not
    // stay down.
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
        mapper_.fingerDown(source, p);
    else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
        mapper_.fingerMoved(source, p);
    else
        mapper_.fingerUp(source, p);
}

void WebInput::mouse(int type, int button, glm::vec2 at) {
    const glm::vec2 p = fit_.toScreen(at);
    // The browser's buttons: 0 left, 1 middle, 2 right; the mapper's: 0 left, 1 right.
    const int mapped = button == 0 ? 0 : button == 2 ? 1 : -1;
    // The middle button maps to -1: it presses no finger, but its events still move the pointer.
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (mapped >= 0) mapper_.mouseButton(mapped, true, p);
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (mapped >= 0) mapper_.mouseButton(mapped, false, p);
        break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        mapper_.mouseMoved(p);
        pointer_ = p;
        return;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
        // A button released outside the canvas sends it no mouse-up, so leaving lifts both;
        // lifting a finger that is not down does nothing.
        mapper_.mouseButton(0, false, p);
        mapper_.mouseButton(1, false, p);
        // An empty pointer tells the GUI that the mouse is over nothing, where a stale position
        // would keep pointing at something.
        pointer_.reset();
        return;
    default:
        return;
    }
    pointer_ = p;
}

bool WebInput::key(const char* code, bool down, bool repeat) {
    const std::string name = keyName(code);
    if (name.empty()) return false;
    // Auto-repeat is no new press, but the key is still claimed below, so a held arrow does not
    // scroll the page.
    if (!repeat) mapper_.key(name, down);
    // Tab and the browser's own shortcuts stay the browser's.
    return name != "Tab";
}

void WebInput::apply(platform::Engine& engine) {
    mapper_.stage(engine.input());
    // Set every frame, moved or not; it stays empty until the mouse first reaches the canvas.
    engine.gui().setPointer(pointer_);
}

} // namespace web
