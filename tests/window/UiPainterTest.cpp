// The painter draws each slider within its rectangle, along its long side.

#include "window/UiPainter.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/Platform.hpp"
#include "platform/data/SceneFile.hpp"

namespace {

// A level's upright zoom slider and a settings screen's lying one, at the foot of the screen.
constexpr const char* kScene = R"({"scene": "Sliders", "objects": [
    {"name": "Zoom", "components": [{"type": "UIRect", "fields": {"anchor": [0, 0], "position": [100, 200], "size": [36, 240]}},
                                    {"type": "UISlider", "fields": {"maxValue": 2, "value": 1}}]},
    {"name": "Volume", "components": [{"type": "UIRect", "fields": {"anchor": [0, 0], "position": [400, 100], "size": [240, 36]}},
                                      {"type": "UISlider", "fields": {"value": 0.5}}]}]})";

TEST(UiPainterTest, ASliderIsDrawnWithinItsRectangleAlongItsLongSide) {
    platform::Engine engine;
    std::vector<std::string> errors;
    auto loaded = platform::SceneFile::loadText(engine, kScene, "sliders.json", "Sliders", 0, errors);
    ASSERT_TRUE(loaded) << ::testing::PrintToString(errors);
    platform::Scene& scene = *loaded;
    engine.setScene(std::move(loaded));

    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {1280, 720};
    io.IniFilename = nullptr;
    io.Fonts->Build();
    for (const char* name : {"Zoom", "Volume"}) {
        scene.find("Zoom")->setActive(std::string(name) == "Zoom");
        scene.find("Volume")->setActive(std::string(name) == "Volume");
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        window::UiPainter painter;
        painter.paint(scene, engine.gui(), {1280, 720}, list, {});
        ASSERT_GT(list.VtxBuffer.Size, 0) << name;
        ImVec2 lo = list.VtxBuffer[0].pos, hi = lo;
        for (const ImDrawVert& v : list.VtxBuffer) {
            lo = {std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y)};
            hi = {std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y)};
        }
        // Within the rectangle, but for the knob's half width beyond an end and a pixel of edge.
        const bool upright = std::string(name) == "Zoom";
        const float across = upright ? hi.x - lo.x : hi.y - lo.y, along = upright ? hi.y - lo.y : hi.x - lo.x;
        EXPECT_LE(across, 36.0f + 2.0f) << name;
        EXPECT_GE(along, 240.0f) << name;
        EXPECT_LE(along, 240.0f + 36.0f + 2.0f) << name;
        ImGui::EndFrame();
    }
    ImGui::DestroyContext(context);
}

} // namespace
