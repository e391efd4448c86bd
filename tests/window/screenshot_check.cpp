// Looks at a screenshot of `fieldstrike window` with the view of that frame written beside it and
// says whether the picture shows what the view says: not blank, each button's face at its
// rectangle, each enemy drawn at the point the view puts it.
//
// Every picture's map must list no placeholders (pictures drawn as plain panels for want of art).
// `listed` asks only that some enemy is on the screen with its drawn size; `look` that the
// picture is not blank.
//
// usage: screenshot_check FILE.png buttons|enemies|listed|look
// Exit 0 when it looks right, 1 (with what is wrong) when not, 2 when the files cannot be read.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

struct Picture {
    int width = 0, height = 0;
    unsigned char* pixels = nullptr;

    glm::vec3 at(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
        return {p[0], p[1], p[2]};
    }
};

float distance(glm::vec3 a, glm::vec3 b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

glm::vec3 vec(const nlohmann::json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

std::string rgb(glm::vec3 c) {
    char text[48];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", int(c.r), int(c.g), int(c.b));
    return text;
}

// A picture with something on it has many colours; a blank one has one or two.
int checkNotBlank(const Picture& p) {
    std::set<unsigned> colours;
    for (int y = 0; y < p.height; y += 3)
        for (int x = 0; x < p.width; x += 3) {
            const glm::vec3 c = p.at(x, y);
            colours.insert((unsigned(c.r) << 16) | (unsigned(c.g) << 8) | unsigned(c.b));
        }
    if (colours.size() < 16) {
        std::cerr << "the picture is blank: " << colours.size() << " colours\n";
        return 1;
    }
    return 0;
}

// A button's face differs from what lies just outside it, on its left and right.
int checkButtons(const Picture& p, const nlohmann::json& map) {
    int failed = 0, seen = 0;
    for (const auto& b : map["buttons"]) {
        const float x = b["rect"][0], y = b["rect"][1], w = b["rect"][2], h = b["rect"][3];
        if (x < 8 || x + w > p.width - 8 || y < 0 || y + h > p.height) continue;
        ++seen;
        const int row = int(y + h * 0.5f);
        const glm::vec3 inside = p.at(int(x + 6), row), outside = p.at(int(x - 6), row);
        const glm::vec3 insideRight = p.at(int(x + w - 6), row), outsideRight = p.at(int(x + w + 6), row);
        if (distance(inside, outside) < 30 || distance(insideRight, outsideRight) < 30) {
            std::cerr << "button \"" << b["text"].get<std::string>() << "\" is not drawn at its rectangle: inside "
                      << rgb(inside) << ", outside " << rgb(outside) << "\n";
            ++failed;
        }
    }
    if (seen == 0) {
        std::cerr << "no button on the picture to look at\n";
        return 1;
    }
    return failed ? 1 : 0;
}

// Each thing the view says looks like an enemy is drawn where the view puts it: the pixel at
// its middle is neither the sky nor what lies beside it, a few of its widths away.
int checkEnemies(const Picture& p, const nlohmann::json& map) {
    const glm::vec3 sky = vec(map["sky"]);
    int failed = 0, seen = 0;
    for (const auto& e : map["enemies"]) {
        const float px = e["screen"][0].get<float>(), py = e["screen"][1].get<float>();
        if (px < 2 || py < 2 || px > p.width - 3 || py > p.height - 3) continue;
        ++seen;
        const std::string look = e["looks"];
        const glm::vec3 centre = p.at(int(px), int(py));
        const float off = std::max(6.0f, e.value("radius", 2.0f) * 4.0f);
        const glm::vec3 left = p.at(int(px - off), int(py)), rightSide = p.at(int(px + off), int(py));
        if (distance(centre, sky) < 40 || (distance(centre, left) < 30 && distance(centre, rightSide) < 30)) {
            std::cerr << "the " << look << " at (" << int(px) << ", " << int(py)
                      << ") is not drawn there: " << rgb(centre) << " there, " << rgb(left) << " and " << rgb(rightSide)
                      << " beside it, sky " << rgb(sky) << "\n";
            ++failed;
        }
    }
    if (seen == 0) {
        std::cerr << "no enemy in view to look at\n";
        return 1;
    }
    std::cout << seen << " enemies in view\n";
    return failed ? 1 : 0;
}

// Some enemy is listed where it is drawn, with the size it is drawn at.
int checkListed(const nlohmann::json& map) {
    for (const auto& e : map["enemies"])
        if (e.contains("screen") && e.value("radius", 0.0f) > 0.0f) return 0;
    std::cerr << "no enemy listed on the screen with its size\n";
    return 1;
}

int checkPlaceholders(const nlohmann::json& map) {
    if (!map.contains("placeholders")) {
        std::cerr << "the map does not list its placeholders\n";
        return 1;
    }
    if (map["placeholders"].empty()) return 0;
    std::cerr << "pictures drawn without art: " << map["placeholders"].dump() << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: screenshot_check FILE.png buttons|enemies|listed|look\n";
        return 2;
    }
    const std::string file = argv[1], what = argv[2];
    Picture p;
    int channels = 0;
    p.pixels = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
    std::ifstream mapFile(file + ".json");
    nlohmann::json map = nlohmann::json::parse(mapFile, nullptr, false);
    if (!p.pixels || map.is_discarded()) {
        std::cerr << "cannot read " << file << " and " << file << ".json\n";
        return 2;
    }
    if (map["size"][0] != p.width || map["size"][1] != p.height) {
        std::cerr << "the map is for another size of picture\n";
        return 1;
    }
    std::cout << file << ": " << map["scene"].get<std::string>() << ", " << p.width << "x" << p.height << "\n";
    int status = checkNotBlank(p) | checkPlaceholders(map);
    if (what == "buttons") status |= checkButtons(p, map);
    if (what == "enemies") status |= checkEnemies(p, map);
    if (what == "listed") status |= checkListed(map);
    stbi_image_free(p.pixels);
    return status;
}
