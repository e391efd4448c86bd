/*
 * Owns the SDL window, its GL context and Dear ImGui, and translates between SDL's coordinates and
 * the engine's. open() has to succeed before anything else is called. A frame then goes
 * pollEvents(), the caller's own drawing, beginUi(), the UI, finishUi() and present(). SDL counts
 * y from the top and the engine from the bottom, so positions are flipped on their way to the
 * InputMapper.
 */
#include "window/sdl/SdlWindow.hpp"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "window/Gl.hpp"
#include "window/InputMapper.hpp"
#include "window/sdl/SdlKeys.hpp"

namespace window {

// Takes things down in the reverse of open()'s order: the ImGui renderer frees GL objects and
// needs the context, which in turn belongs to the window. The tests let this run after an open()
// that stopped early.
SdlWindow::~SdlWindow() {
    if (imgui_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_) SDL_Quit();
}

std::string SdlWindow::open(const char* title, glm::ivec2 size, bool fullscreen) {
    // Touches arrive as fingers; the mouse is the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // With SDL's made-up events on, one touch would also arrive as a mouse press and be counted
    // twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return std::string("SDL cannot start: ") + SDL_GetError();
    // Noted at once, so that the destructor still calls SDL_Quit() when a later step fails.
    sdl_ = true;
    // These attributes are read when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window_) return std::string("no window: ") + SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_GL_MakeCurrent(window_, context_);
    // Paced to the display where it can; the game loop keeps 60 frames a second either way.
    SDL_GL_SetSwapInterval(1);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the window's layout is written beside the game
    // The fonts go into the atlas before the first frame, when the GL backend uploads it as a
    // texture.
    fonts_ = loadUiFonts(*io.Fonts);
    if (!ImGui_ImplSDL2_InitForOpenGL(window_, context_) || !ImGui_ImplOpenGL3_Init("#version 330 core"))
        return "Dear ImGui cannot start on this OpenGL";
    imgui_ = true;
    return {};
}

glm::vec2 SdlWindow::screen() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// On a high-DPI display this is larger than screen(): a 1280x720 window may have 2560x1440 real
// pixels. The viewport needs this one, input and layout the other.
glm::ivec2 SdlWindow::framebuffer() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// In a window 720 high, SDL's y = 100 becomes 620.
glm::vec2 SdlWindow::toScreen(float x, float y) const { return {x, screen().y - y}; }

// `at` is left untouched when the result is false.
bool SdlWindow::pointer(glm::vec2& at) const {
    if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MOUSE_FOCUS)) return false;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    at = toScreen(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// Empties the queue even after a close request, and shows every event to ImGui first, so its keys
// work with a null input too.
bool SdlWindow::pollEvents(InputMapper* input) {
    bool open = true;
    SDL_Event e;
    const glm::vec2 size = screen();
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            // The release of a held key or button may go to another window once focus is lost, and
            // the key would then stay down in the game.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && input) input->releaseAll();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Drops presses that SDL derived from a touch, which the finger events cover. Buttons
            // other than left and right are passed on as -1.
            if (input && e.button.which != SDL_TOUCH_MOUSEID)
                input->mouseButton(e.button.button == SDL_BUTTON_LEFT    ? 0
                                   : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                         : -1,
                                   e.type == SDL_MOUSEBUTTONDOWN,
                                   toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (input && e.motion.which != SDL_TOUCH_MOUSEID)
                input->mouseMoved(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!input) break;
            // Fingers come in fractions of the window.
            const glm::vec2 at{e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y};
            // A finger at (0.25, 0.25) in a 1280x720 window has landed at (320, 540), since its y
            // also counts from the top.
            const long long id = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) input->fingerDown(id, at);
            if (e.type == SDL_FINGERMOTION) input->fingerMoved(id, at);
            if (e.type == SDL_FINGERUP) input->fingerUp(id, at);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so holding a key is one press and one release.
            if (input && !e.key.repeat) input->key(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        default:
            break;
        }
    }
    return open;
}

// Both backends must refresh their state (size, time, mouse) before ImGui starts the frame that
// reads it.
void SdlWindow::beginUi() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void SdlWindow::finishUi() {
    ImGui::Render();
    const glm::ivec2 fb = framebuffer();
    glViewport(0, 0, fb.x, fb.y);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void SdlWindow::present() { SDL_GL_SwapWindow(window_); }

} // namespace window
