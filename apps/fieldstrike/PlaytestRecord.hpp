#pragma once
// One level attempt of a playtest, as a line of the results file: what became of it, how long it
// took, and where things happened on the level's ground (x and z in metres, seen from above).

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct MapPoint {
    float x = 0.0f;
    float z = 0.0f;
    friend bool operator==(const MapPoint&, const MapPoint&) = default;
};

struct PlaytestRecord {
    std::uint32_t seed = 0;
    std::string skill;  // "novice", "average", "expert"
    std::string mode;   // "missions", "free-battle", "air-combat", "free-play"
    int group = 1;      // the mission group, 1-4
    int level = 1;      // 1-10
    bool won = false;   // "won" or "lost" in the file
    std::string reason; // why it was lost: "time up", "failed", "stuck", "crashed", "timed out"; "" when won
    double time = 0.0;  // game seconds of the countdown used
    double limit = 0.0; // the level's countdown in seconds, 0 when unknown or without one
    int kills = 0;
    int shots = 0;
    int hits = 0;
    std::vector<MapPoint> path;      // where the player stood, once a second of game time
    std::vector<MapPoint> shotsFrom; // where the player stood at each shot
    std::vector<MapPoint> falls;     // where enemies went down

    // The attempt's name in the batch: seed, skill, group and level. Two records of one batch
    // with the same key are the same attempt.
    std::string key() const;
    friend bool operator==(const PlaytestRecord&, const PlaytestRecord&) = default;
};

// The record as one JSON line (no newline), its fields in the documented order.
std::string recordLine(const PlaytestRecord& r);
// Reads one line; "" or what is wrong with it ("field \"level\" is missing").
std::string readRecord(const std::string& line, PlaytestRecord& out);

// A record for an attempt that ended outside the game: "crashed" or "timed out".
PlaytestRecord failedAttempt(std::uint32_t seed, const std::string& skill, const std::string& mode, int group,
                             int level, const std::string& reason);

// Every record of a results file, in its order. "" or the file and line of the first bad one.
std::string readRecords(const std::string& file, std::vector<PlaytestRecord>& out);
