/*
 * Turns attempt records into JSON lines and back. recordLine rounds the numbers as it writes, so a
 * record read back can differ slightly from the one written. Reading is strict: readRecord checks
 * the presence and type of each field through readField and readPoints, and readRecords stops at
 * the first bad line, naming it. Errors travel as text, with an empty string for success.
 */
#include "PlaytestRecord.hpp"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// A tenth of a metre is finer than anything a map shows.
double tenth(float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; }

Json pointsJson(const std::vector<MapPoint>& points) {
    Json list = Json::array();
    for (const MapPoint& p : points) list.push_back(Json::array({tenth(p.x), tenth(p.z)}));
    return list;
}

std::string readPoints(const Json& j, const char* name, std::vector<MapPoint>& out) {
    if (!j.contains(name)) return std::string("field \"") + name + "\" is missing";
    const Json& list = j[name];
    if (!list.is_array()) return std::string("field \"") + name + "\" is not a list";
    for (const Json& p : list) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return std::string("field \"") + name + "\" holds something that is not an [x, z] pair";
        out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return {};
}

// Checks the type before converting, as get() would throw on a mismatch. A floating-point field
// also accepts a whole number, but an integer field refuses 3.0.
template <class T> std::string readField(const Json& j, const char* name, T& out) {
    if (!j.contains(name)) return std::string("field \"") + name + "\" is missing";
    const Json& v = j[name];
    bool ok = false;
    if constexpr (std::is_same_v<T, std::string>)
        ok = v.is_string();
    else if constexpr (std::is_floating_point_v<T>)
        ok = v.is_number();
    else
        ok = v.is_number_integer();
    if (!ok) return std::string("field \"") + name + "\" has the wrong type";
    out = v.get<T>();
    return {};
}

} // namespace

// The mode is part of the key, for example "7 novice missions 1-3".
std::string PlaytestRecord::key() const {
    return std::to_string(seed) + " " + skill + " " + mode + " " + std::to_string(group) + "-" + std::to_string(level);
}

std::string recordLine(const PlaytestRecord& r) {
    Json j;
    j["seed"] = r.seed;
    j["skill"] = r.skill;
    j["mode"] = r.mode;
    j["group"] = r.group;
    j["level"] = r.level;
    j["result"] = r.won ? "won" : "lost";
    j["reason"] = r.reason;
    // Kept to hundredths of a second: 12.346 is written as 12.35.
    j["time"] = std::round(r.time * 100.0) / 100.0;
    j["limit"] = std::round(r.limit * 100.0) / 100.0;
    j["kills"] = r.kills;
    j["shots"] = r.shots;
    j["hits"] = r.hits;
    j["path"] = pointsJson(r.path);
    j["shots_from"] = pointsJson(r.shotsFrom);
    j["falls"] = pointsJson(r.falls);
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string readRecord(const std::string& line, PlaytestRecord& out) {
    // With exceptions off, a syntax error gives a discarded value instead of a throw.
    Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded()) return "not a JSON object";
    if (!j.is_object()) return "not a JSON object";
    PlaytestRecord r;
    std::int64_t seed = 0;
    std::string result;
    // The whole list is evaluated before the loop starts, so all fields are tried and the first
    // error in this order is returned.
    for (std::string e :
         {readField(j, "seed", seed), readField(j, "skill", r.skill), readField(j, "group", r.group),
          readField(j, "level", r.level), readField(j, "result", result), readField(j, "reason", r.reason),
          readField(j, "time", r.time), readField(j, "limit", r.limit), readField(j, "kills", r.kills),
          readField(j, "shots", r.shots), readField(j, "hits", r.hits), readPoints(j, "path", r.path),
          readPoints(j, "shots_from", r.shotsFrom), readPoints(j, "falls", r.falls)})
        if (!e.empty()) return e;
    // Files written before the mode was kept are missions.
    r.mode = "missions";
    if (j.contains("mode"))
        if (std::string e = readField(j, "mode", r.mode); !e.empty()) return e;
    // The seed is read as 64 bits so that a negative or too large value is caught here, before the
    // cast would wrap it.
    if (seed < 0 || seed > 4294967295LL) return "field \"seed\" is out of range";
    if (result != "won" && result != "lost") return "field \"result\" is neither \"won\" nor \"lost\"";
    r.seed = static_cast<std::uint32_t>(seed);
    r.won = result == "won";
    // Assigned last, so a failed read leaves the caller's record untouched.
    out = std::move(r);
    return {};
}

PlaytestRecord failedAttempt(std::uint32_t seed, const std::string& skill, const std::string& mode, int group,
                             int level, const std::string& reason) {
    // won keeps its default of false, and times, counts and paths stay empty.
    PlaytestRecord r;
    r.seed = seed;
    r.skill = skill;
    r.mode = mode;
    r.group = group;
    r.level = level;
    r.reason = reason;
    return r;
}

std::string readRecords(const std::string& file, std::vector<PlaytestRecord>& out) {
    std::ifstream in(file);
    if (!in) return file + ": cannot be read";
    std::string line;
    // Blank lines are skipped but counted, so the number in a message matches the file. Records
    // read before a bad line stay in out.
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        PlaytestRecord r;
        if (std::string e = readRecord(line, r); !e.empty()) return file + ":" + std::to_string(n) + ": " + e;
        out.push_back(std::move(r));
    }
    return {};
}
