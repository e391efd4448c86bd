#include "window/Screenshot.hpp"

#include <fstream>
#include <span>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FROM_FILENAME_WARNINGS
#include <stb_image_write.h>

#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "view/View.hpp"
#include "view/ViewCamera.hpp"
#include "window/Gl.hpp"
#include "window/Palette.hpp"
#include "window/UiArt.hpp"

namespace window {

namespace {

using Json = nlohmann::json;

// The view's positions (origin bottom-left, screen pixels) in the picture's (origin top-left).
struct PictureScale {
    glm::vec2 screen, scale;

    Json point(glm::vec2 p) const { return {p.x * scale.x, (screen.y - p.y) * scale.y}; }
    Json rect(const view::ScreenRect& r) const {
        return {r.x * scale.x, (screen.y - r.y - r.height) * scale.y, r.width * scale.x, r.height * scale.y};
    }
};

Json colour(const glm::vec4& c) { return {c.r, c.g, c.b, c.a}; }

// What a thing looks like, for the enemies list: its model when it has one of a soldier, an
// officer or a plane; a plain upright capsule is how the shape-only art draws a person.
std::string_view enemyLook(const view::Thing& t) {
    if (!t.model.empty())
        return t.model == "soldier" || t.model == "officer" || t.model.find("plane") != std::string_view::npos
                   ? t.model
                   : std::string_view();
    return t.shape == "capsule" && t.pose != view::Pose::Lying ? "figure" : "";
}

Json thingJson(const view::Thing& t, const PictureScale& at) {
    return {{"rect", at.rect(t.rect)},    {"centre", at.point(t.centre)},
            {"distance", t.distance},     {"model", t.model},
            {"shape", t.shape},           {"texture", t.texture},
            {"colour", colour(t.colour)}, {"pose", view::poseName(t.pose)},
            {"moved", t.moved},           {"exposed", t.exposed}};
}

Json elementJson(const view::UiElement& e, const PictureScale& at) {
    static constexpr const char* kSources[] = {"ui", "gui", "fade"};
    Json j = {
        {"source", kSources[static_cast<int>(e.source)]}, {"rect", at.rect(e.rect)}, {"colour", colour(e.colour)}};
    if (!e.text.empty()) j["text"] = e.text;
    if (!e.art.empty()) j["art"] = e.art;
    if (e.button) j["button"] = true;
    if (e.dimmed) j["dimmed"] = true;
    if (e.knob >= 0.0f) j["knob"] = e.knob;
    return j;
}

// A button's words: its own, else those of the first text drawn over its middle after it.
std::string_view buttonText(std::span<const view::UiElement> ui, std::size_t index) {
    if (!ui[index].text.empty()) return ui[index].text;
    const glm::vec2 middle = ui[index].rect.centre();
    for (std::size_t i = index + 1; i < ui.size(); ++i)
        if (!ui[i].text.empty() && ui[i].rect.contains(middle)) return ui[i].text;
    return {};
}

} // namespace

std::string writeScreenshot(const std::filesystem::path& file, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return "the window has no pixels to save";
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    // Rows must follow one another without padding, because the buffer holds exactly width x
    // height x 4 bytes and the writer is given that stride.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom up; a PNG's top down.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(file.string().c_str(), size.x, size.y, 4, pixels.data(), size.x * 4))
        return "cannot write " + file.string();
    return {};
}

std::string writeScreenMap(const std::filesystem::path& file, platform::Scene& scene, const view::View& sight,
                           const view::ViewCamera& camera, glm::ivec2 size) {
    const PictureScale at{sight.screen(), glm::vec2(size) / sight.screen()};
    Json things = Json::array(), enemies = Json::array();
    for (const view::Thing& t : sight.things()) {
        things.push_back(thingJson(t, at));
        if (const std::string_view look = enemyLook(t); !look.empty())
            enemies.push_back({{"looks", look},
                               {"screen", at.point(t.centre)},
                               {"radius", t.rect.width * 0.5f * at.scale.x},
                               {"distance", t.distance}});
    }
    Json ui = Json::array(), buttons = Json::array();
    const auto elements = sight.ui();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        ui.push_back(elementJson(elements[i], at));
        if (elements[i].button)
            buttons.push_back({{"text", buttonText(elements, i)}, {"rect", at.rect(elements[i].rect)}});
    }
    const glm::vec3 sky = skyColor(scene.sky());
    // The camera as the scene holds it (not as the renderer turned it into matrices).
    glm::vec3 eye(0.0f), forward(0, 0, 1), right(1, 0, 0), up(0, 1, 0);
    if (camera.camera) {
        const platform::SceneObject& o = camera.camera->object();
        eye = o.position();
        forward = o.forward();
        right = o.right();
        up = o.up();
    }
    Json cameraJson = {{"fieldOfView", camera.fieldOfView}};
    for (auto [name, v] : {std::pair{"position", eye}, {"forward", forward}, {"right", right}, {"up", up}})
        cameraJson[name] = {v.x, v.y, v.z};
    Json map = {{"scene", scene.name()},
                {"size", {size.x, size.y}},
                {"screen", {sight.screen().x, sight.screen().y}},
                {"step", sight.step()},
                {"camera", cameraJson},
                {"sky", {sky.r * 255.0f, sky.g * 255.0f, sky.b * 255.0f}},
                {"things", things},
                {"ui", ui},
                {"buttons", buttons},
                {"enemies", enemies}};
    // The pictures drawn as plain panels for want of art (the bundled game has none).
    map["placeholders"] = missingArt(scene);
    std::ofstream f(file);
    f << map.dump(1) << "\n";
    f.close();
    if (!f) return "cannot write " + file.string();
    return {};
}

} // namespace window
