#include "window/Screenshot.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include <glm/matrix.hpp>
#include <nlohmann/json.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FROM_FILENAME_WARNINGS
#include <stb_image_write.h>

#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIRect.hpp"
#include "window/Gl.hpp"
#include "window/Palette.hpp"
#include "window/UiArt.hpp"
#include "window/ViewCamera.hpp"

namespace window {

namespace {

void collectButtons(const platform::SceneObject& object, glm::vec2 screen, glm::vec2 scale, nlohmann::json& out) {
    if (!object.activeSelf()) return;
    const auto* button = object.getComponent<platform::UIButton>();
    const auto* rect = object.getComponent<platform::UIRect>();
    if (button && rect && button->enabled() && rect->enabled()) {
        const platform::Rect r = rect->screenRect(screen);
        out.push_back(
            {{"path", object.path()},
             {"rect", {r.x * scale.x, (screen.y - r.y - r.height) * scale.y, r.width * scale.x, r.height * scale.y}}});
    }
    for (const auto& child : object.children()) collectButtons(*child, screen, scale, out);
}

} // namespace

std::string writeScreenshot(const std::filesystem::path& file, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return "the window has no pixels to save";
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom up; a PNG's top down.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(file.string().c_str(), size.x, size.y, 4, pixels.data(), size.x * 4))
        return "cannot write " + file.string();
    return {};
}

std::string writeScreenMap(const std::filesystem::path& file, platform::Scene& scene, const ViewCamera& view,
                           glm::vec2 screen, glm::ivec2 size) {
    const glm::vec2 scale = glm::vec2(size) / screen;
    nlohmann::json buttons = nlohmann::json::array();
    for (const auto& root : scene.roots()) collectButtons(*root, screen, scale, buttons);
    nlohmann::json enemies = nlohmann::json::array();
    for (platform::SceneObject* enemy : scene.findAllWithTag("Enemy")) {
        // The middle of its body: its collider's bounds where it has one, else its position.
        glm::vec3 centre = enemy->position();
        float radius = 0.3f;
        if (const auto* collider = enemy->getComponentInChildren<platform::Collider>()) {
            const platform::Aabb box = collider->bounds();
            centre = box.center();
            radius = std::min(box.extents().x, box.extents().z);
        }
        nlohmann::json e = {{"path", enemy->path()}, {"world", {centre.x, centre.y, centre.z}}};
        const auto p = view.project(centre, screen);
        if (p && p->x >= 0 && p->y >= 0 && p->x < screen.x && p->y < screen.y) {
            e["screen"] = {p->x * scale.x, (screen.y - p->y) * scale.y};
            // How wide half of it is drawn: its radius seen across the view.
            const glm::vec3 across = glm::vec3(glm::inverse(view.view)[0]);
            if (const auto side = view.project(centre + across * radius, screen))
                e["radius"] = std::fabs(side->x - p->x) * scale.x;
        }
        enemies.push_back(e);
    }
    const glm::vec3 sky = skyColor(scene.sky());
    // The camera as the scene holds it (not as the renderer turned it into matrices), so that a
    // reader can project the enemies itself.
    glm::vec3 eye(0.0f), forward(0, 0, 1), right(1, 0, 0), up(0, 1, 0);
    if (view.camera) {
        const platform::SceneObject& o = view.camera->object();
        eye = o.position();
        forward = o.forward();
        right = o.right();
        up = o.up();
    }
    nlohmann::json camera = {{"fieldOfView", view.fieldOfView}};
    for (auto [name, v] : {std::pair{"position", eye}, {"forward", forward}, {"right", right}, {"up", up}})
        camera[name] = {v.x, v.y, v.z};
    nlohmann::json map = {{"scene", scene.name()},    {"camera", camera},
                          {"size", {size.x, size.y}}, {"sky", {sky.r * 255.0f, sky.g * 255.0f, sky.b * 255.0f}},
                          {"buttons", buttons},       {"enemies", enemies}};
    // The pictures drawn as plain panels for want of art (the bundled game has none).
    map["placeholders"] = missingArt(scene);
    std::ofstream f(file);
    f << map.dump(1) << "\n";
    f.close();
    if (!f) return "cannot write " + file.string();
    return {};
}

} // namespace window
