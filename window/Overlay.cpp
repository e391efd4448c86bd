/*
 * Draws two small Dear ImGui panels over the picture: the list of keys in the middle and the
 * frame's timing near the bottom right. Both are rebuilt from nothing on every call and keep no
 * state here, so they have to be called between ImGui's NewFrame and Render in each frame that
 * should show them. Position and background are set before Begin, since they apply to the next
 * window opened.
 */
#include "window/Overlay.hpp"

#include <imgui.h>

namespace window {

void drawKeyHelp(bool watchingBot) {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowBgAlpha(0.85f);
    // NoInputs lets clicks and touches through to the game below, and NoSavedSettings keeps the
    // panel out of ImGui's settings file.
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    ImGui::Begin("Keys", nullptr, flags);
    // Brings the text to 20 pixels whatever size the font was loaded at: a 13 pixel font is scaled
    // by about 1.54. It acts on the current window, so it has to follow Begin.
    ImGui::SetWindowFontScale(20.0f / ImGui::GetFont()->FontSize);
    ImGui::TextUnformatted(watchingBot ? "Watching the bot play. Keys:" : "Keys:");
    ImGui::Separator();
    static constexpr const char* rows[][2] = {
        {"left mouse button", "a finger on the screen (and Fire1)"},
        {"right mouse button", "a second finger; with both down the mouse moves the newer one"},
        {"arrows / W A S D", "move (the Horizontal and Vertical axes)"},
        {"space", "Jump"},
        {"left ctrl", "Fire1"},
        {"right ctrl", "Fire2"},
        {"escape", "back"},
        {"F1", "shows or hides these keys"},
        {"F2", "shows or hides the frame time"},
    };
    // EndTable may only be called when BeginTable returned true, while End below is due whatever
    // Begin returned.
    if (ImGui::BeginTable("keys", 2)) {
        for (const auto& [key, what] : rows) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(key);
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(what);
        }
        ImGui::EndTable();
    }
    ImGui::TextUnformatted("Close the window to quit; progress is saved.");
    ImGui::End();
}

// The panel's bottom right corner is pinned, so it grows up and to the left as the text gets
// longer. On a 1280 x 720 display that corner is at 1272, 684.
void drawFrameTime(const FrameStats& stats) {
    const ImGuiIO& io = ImGui::GetIO();
    // Bottom right, but clear of the foot of the screen, where a level writes its objective line.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - 8.0f, io.DisplaySize.y - 36.0f), ImGuiCond_Always,
                            ImVec2(1.0f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.5f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    ImGui::Begin("Frame time", nullptr, flags);
    ImGui::SetWindowFontScale(15.0f / ImGui::GetFont()->FontSize);
    // A frame time of 16.7 ms shows as 60 fps; with no time measured yet the rate shows as 0
    // instead of dividing by zero.
    ImGui::Text("%.1f ms a frame (%.0f fps), drawing %.2f ms, %d shapes in %d calls", stats.frameMs,
                stats.frameMs > 0.0 ? 1000.0 / stats.frameMs : 0.0, stats.drawMs, stats.instances, stats.drawCalls);
    ImGui::End();
}

} // namespace window
