#pragma once
// A level seen from above, read from the level scene for the playtest report: the ground's
// rectangle, the props' footprints, the goal and trigger zones, where the player starts and
// where enemies start or are spawned. Tooling, not a player: it reads the scene's objects.

#include <filesystem>
#include <string>
#include <vector>

#include "PlaytestRecord.hpp"

struct MapShape {
    enum class Kind { Prop, Goal, FailZone, Trigger, PlayerStart, EnemyStart, Spawner };
    Kind kind = Kind::Prop;
    std::string name;
    std::vector<MapPoint> outline; // a footprint's corners in order; one point for a marker
};

struct LevelMap {
    std::vector<MapShape> shapes;
    bool hasGround = false;
    float groundMinX = 0, groundMaxX = 0, groundMinZ = 0, groundMaxZ = 0;
};

class LevelMaps {
  public:
    // Reads the mission level scene ("GamePlay") of the build list in `scenes`. "" or why not:
    // the report then draws the paths on bare ground.
    std::string load(const std::filesystem::path& scenes);
    // Level 1-10 of a mission group (the groups share the scene's ten levels); empty when unknown.
    // A scene without a level manager is the same one level whatever the number.
    const LevelMap& level(int level) const;

  private:
    std::vector<LevelMap> levels_;
    LevelMap whole_; // the scene has no level manager: it is one level
    bool hasWhole_ = false;
    LevelMap none_;
};

// The convex outline of points, counter-clockwise.
std::vector<MapPoint> convexOutline(std::vector<MapPoint> points);
