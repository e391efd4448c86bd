// The level's HUD: no text a player must read lies under a button he sees during play, on the
// screens the game is played on.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

struct Box {
    std::string path;
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

const nlohmann::json* component(const nlohmann::json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const auto& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// A rectangle as UIRect places it: its centre at anchor times the screen, moved by its position.
Box rectOf(const nlohmann::json& rect, const std::string& path, float w, float h) {
    const auto f = rect.value("fields", nlohmann::json::object());
    const auto anchor = f.value("anchor", std::vector<float>{0.5f, 0.5f});
    const auto position = f.value("position", std::vector<float>{0.0f, 0.0f});
    const auto size = f.value("size", std::vector<float>{100.0f, 30.0f});
    const float cx = anchor[0] * w + position[0], cy = anchor[1] * h + position[1];
    return {path, cx - size[0] / 2, cy - size[1] / 2, cx + size[0] / 2, cy + size[1] / 2};
}

// Texts and buttons shown in play: a panel with a full-screen background (the pause, success and
// failure panels, the commercial) covers the HUD while it is open, so its contents are left out,
// and so is a button's own label; so is the start card, which the player presses away before
// anything else is shown.
void collect(const nlohmann::json& o, const std::string& parent, bool inButton, float w, float h,
             std::vector<Box>& texts, std::vector<Box>& buttons) {
    const std::string path = parent.empty() ? o.value("name", "") : parent + "/" + o.value("name", "");
    if (path == "Canvas/PlayButton") return;
    for (const auto& child : o.value("children", nlohmann::json::array()))
        if (child.value("name", "") == "Background") return;
    const auto* rect = component(o, "UIRect");
    const bool button = component(o, "UIButton") != nullptr;
    if (rect && button) buttons.push_back(rectOf(*rect, path, w, h));
    if (rect && !inButton && !button && component(o, "UIText")) texts.push_back(rectOf(*rect, path, w, h));
    for (const auto& child : o.value("children", nlohmann::json::array()))
        collect(child, path, inButton || button, w, h, texts, buttons);
}

TEST(HudLayout, NoTextOfTheLevelLiesUnderAButtonOnWideOrSquareScreens) {
    std::ifstream in(std::filesystem::path(FS_DEFAULT_SCENES) / "gameplay.json");
    ASSERT_TRUE(in);
    const auto scene = nlohmann::json::parse(in);
    for (const auto& [w, h] : {std::pair{1280.0f, 720.0f}, std::pair{1920.0f, 1080.0f}, std::pair{1024.0f, 768.0f},
                               std::pair{960.0f, 720.0f}}) {
        std::vector<Box> texts, buttons;
        for (const auto& o : scene["objects"]) collect(o, "", false, w, h, texts, buttons);
        ASSERT_FALSE(texts.empty());
        ASSERT_FALSE(buttons.empty());
        for (const Box& t : texts)
            for (const Box& b : buttons)
                EXPECT_FALSE(t.overlaps(b)) << t.path << " lies under " << b.path << " on " << w << " x " << h;
    }
}

} // namespace
