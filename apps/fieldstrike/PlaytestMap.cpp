/*
 * Loads the GamePlay scene into an engine of its own and flattens it to outlines and markers on
 * the x-z plane. LevelMaps::load walks the objects below each level root with read, which sorts
 * them into kinds by name, tag and component type and asks footprint for their corners;
 * convexOutline puts those corners in order. The result is kept by value, so level() works after
 * the engine is gone. Until load has succeeded, level() returns an empty map.
 */
#include "PlaytestMap.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/Engine.hpp"
#include "platform/SceneManager.hpp"
#include "platform/data/FieldJson.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/StaticsRegistry.hpp"

namespace {

using platform::SceneObject;
using Kind = MapShape::Kind;

bool hasType(const SceneObject& o, std::initializer_list<std::string_view> names) {
    for (const auto& c : o.components())
        for (std::string_view n : names)
            if (c->type().name == n) return true;
    return false;
}

// Twelve points, 30 degrees apart, stand in for the circle. Their order does not matter, as
// convexOutline sorts them.
void addCircle(std::vector<MapPoint>& out, const glm::vec3& c, float r) {
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 12.0f;
        out.push_back({c.x + r * std::cos(a), c.z + r * std::sin(a)});
    }
}

// The ground footprint of what the object is shaped as: its collider, else its drawn shape.
std::vector<MapPoint> footprint(const SceneObject& o) {
    std::vector<MapPoint> points;
    for (const auto& c : o.components()) {
        const auto* collider = dynamic_cast<const platform::Collider*>(c.get());
        // Terrain is a collider too; without this test the ground would come out as one huge prop.
        if (!collider || dynamic_cast<const platform::Terrain*>(collider)) continue;
        const platform::Shape s = collider->worldShape();
        if (s.kind == platform::Shape::Kind::Box) {
            for (int i = 0; i < 8; ++i) {
                // The low three bits of i pick the sign along each axis: i = 5 takes +x, -y, +z.
                // All eight corners are needed because a tilted box can show any of them at its
                // outline.
                const glm::vec3 p = s.a + s.axes[0] * (i & 1 ? s.half.x : -s.half.x) +
                                    s.axes[1] * (i & 2 ? s.half.y : -s.half.y) +
                                    s.axes[2] * (i & 4 ? s.half.z : -s.half.z);
                points.push_back({p.x, p.z});
            }
        } else if (s.kind == platform::Shape::Kind::Capsule) {
            addCircle(points, s.a, s.radius);
            addCircle(points, s.b, s.radius);
        }
        // The first collider that yields points decides. One of another shape adds none, and the
        // search goes on to the next.
        if (!points.empty()) return convexOutline(points);
    }
    if (const auto* r = o.getComponent<platform::Renderer>(); r && r->shape != platform::RendererShape::None) {
        for (int i = 0; i < 8; ++i) {
            // Takes the corners of a unit cube around the object's origin, whatever shape is
            // drawn.
            const glm::vec3 p = o.transformPoint({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
            points.push_back({p.x, p.z});
        }
        return convexOutline(points);
    }
    return points;
}

MapPoint at(const SceneObject& o) { return {o.position().x, o.position().z}; }

void read(const SceneObject& o, const SceneObject* start, LevelMap& map) {
    const auto add = [&](Kind kind, std::vector<MapPoint> outline) {
        if (!outline.empty()) map.shapes.push_back({kind, o.name(), std::move(outline)});
    };
    // Starts and spawners return here, so their children are not read and a figure's parts do not
    // appear as props. Zones and props below go on to their children.
    if (&o == start || o.name() == "StartPoint" || o.tag() == "Player") return add(Kind::PlayerStart, {at(o)});
    if (o.tag() == "Enemy" || hasType(o, {"DamageManager1", "Enemy"})) return add(Kind::EnemyStart, {at(o)});
    if (hasType(o, {"Spawner", "Spawner1", "EnemySpawner1", "NPCSpawner1"})) return add(Kind::Spawner, {at(o)});
    if (hasType(o, {"successout"}))
        add(Kind::Goal, footprint(o));
    else if (hasType(o, {"failchecker"}))
        add(Kind::FailZone, footprint(o));
    else if (hasType(o, {"triggerattack", "EdgeClimbTriggerActivate", "storyend", "safezone"}))
        add(Kind::Trigger, footprint(o));
    else if (o.getComponent<platform::Renderer>() || o.getComponent<platform::Collider>())
        add(Kind::Prop, footprint(o));
    for (const auto& child : o.children()) read(*child, start, map);
}

std::vector<std::string> paths(platform::LogicComponent& c, std::string_view field) {
    std::vector<std::string> out;
    auto f = platform::findField(c, field);
    if (!f) return out;
    const nlohmann::json v = platform::fieldToJson(f->ref);
    if (!v.is_array()) return out;
    // An entry that is not a string becomes an empty one instead of being dropped, so that root i
    // still pairs with start i.
    for (const auto& p : v) out.push_back(p.is_string() ? p.get<std::string>() : std::string());
    return out;
}

// Positive when o, a, b turn left, zero when they lie on one line.
double cross(const MapPoint& o, const MapPoint& a, const MapPoint& b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.z) - o.z) -
           (static_cast<double>(a.z) - o.z) * (static_cast<double>(b.x) - o.x);
}

} // namespace

std::vector<MapPoint> convexOutline(std::vector<MapPoint> p) {
    // The hull needs points in order of x, then z, and without repeats.
    std::sort(p.begin(), p.end(),
              [](const MapPoint& a, const MapPoint& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<MapPoint> hull(2 * p.size());
    std::size_t k = 0;
    // Builds the lower chain, dropping a corner that does not turn left. For (0,0), (1,0), (2,0)
    // the cross product is 0, so the middle point goes.
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The upper chain runs back from right to left; t stops it from removing points of the
    // finished lower chain.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The last point is the first one again, so it is cut off.
    hull.resize(k - 1);
    return hull;
}

std::string LevelMaps::load(const std::filesystem::path& scenes) {
    levels_.clear();
    platform::BuildList list;
    if (std::string e = platform::readBuildList(scenes / "build.json", list); !e.empty()) return e;
    const int index = list.indexOf("GamePlay");
    if (index < 0) return "the build list has no GamePlay scene";
    platform::Engine engine;
    engine.scenes().setBuildList(list);
    platform::StaticsRegistry::instance().resetAll();
    if (std::string e = engine.loadSceneNow(index); !e.empty()) return e;
    platform::Scene& scene = engine.scene();
    LevelMap ground;
    if (const auto* terrain = scene.findComponent<platform::Terrain>()) {
        const platform::Shape s = terrain->worldShape();
        ground.hasGround = s.kind == platform::Shape::Kind::Ground;
        ground.groundMinX = s.minX;
        ground.groundMaxX = s.maxX;
        ground.groundMinZ = s.minZ;
        ground.groundMaxZ = s.maxZ;
    }
    for (platform::LogicComponent* c : scene.components()) {
        if (c->type().name != "LevelManger") continue;
        const std::vector<std::string> roots = paths(*c, "ActiveLevels"), starts = paths(*c, "Playerpos");
        for (std::size_t i = 0; i < roots.size(); ++i) {
            // Each level starts as a copy of the shared ground rectangle.
            LevelMap map = ground;
            const SceneObject* start = i < starts.size() ? scene.find(starts[i]) : nullptr;
            if (const SceneObject* root = scene.find(roots[i]))
                for (const auto& child : root->children()) read(*child, start, map);
            // Added even when the root was not found, so that later levels keep their numbers.
            levels_.push_back(std::move(map));
        }
        break;
    }
    // A level scene without a level manager is one level, the whole scene.
    if (levels_.empty()) {
        whole_ = ground;
        for (const auto& root : scene.roots()) read(*root, nullptr, whole_);
        hasWhole_ = true;
    }
    platform::StaticsRegistry::instance().resetAll();
    return {};
}

const LevelMap& LevelMaps::level(int level) const {
    if (hasWhole_) return whole_;
    // Levels count from 1: level 3 is element 2.
    if (level < 1 || static_cast<std::size_t>(level) > levels_.size()) return none_;
    return levels_[static_cast<std::size_t>(level - 1)];
}
