/*
 * Turns the results of one run into playtest records and renders them as a page. writeReport calls
 * runRecords first, since the title quotes the number of records, then hands records, maps and
 * title to playtestPage and returns what writePage says. Seed, skill and mode are the same in
 * every record, because they belong to the run and not to a level.
 */
#include "PlayReport.hpp"

#include "PlaytestAttempt.hpp"
#include "PlaytestMap.hpp"
#include "PlaytestReport.hpp"

std::vector<PlaytestRecord> runRecords(const std::vector<bot::LevelResult>& results, std::uint32_t seed,
                                       const bot::BotPlan& plan, const std::string& skill) {
    std::vector<PlaytestRecord> out;
    for (const bot::LevelResult& r : results) {
        PlaytestRecord p;
        p.seed = seed;
        p.skill = skill;
        p.mode = modeOption(plan.mode);
        // A result without a positive group takes the plan's: group 0 under a plan for group 2 is
        // recorded as 2.
        p.group = r.group > 0 ? r.group : plan.group;
        p.level = r.level;
        p.won = r.won;
        // lossReason keeps the cause up to its first comma and gives "unknown" for an empty one; a
        // win has no reason.
        p.reason = r.won ? "" : lossReason(r.cause);
        p.time = r.timeUsed;
        p.limit = r.timeLimit;
        p.kills = r.kills;
        p.shots = r.shots;
        p.hits = r.hits;
        out.push_back(std::move(p));
    }
    return out;
}

std::string writeReport(const std::filesystem::path& file, const std::vector<bot::LevelResult>& results,
                        std::uint32_t seed, const bot::BotPlan& plan, const std::string& skill,
                        const std::filesystem::path& scenes) {
    const std::vector<PlaytestRecord> records = runRecords(results, seed, plan, skill);
    LevelMaps maps;
    // In the other modes `maps` stays empty.
    if (plan.mode == bot::PlayMode::Missions) maps.load(scenes); // without it the maps are left blank
    const ReportTitle title{"The bot's run, seed " + std::to_string(seed),
                            std::to_string(records.size()) +
                                " level attempt(s), a retry of a lost level counted as "
                                "a second attempt of it, at skill " +
                                skill + ". fieldstrike playtest plays many seeds and skills at once."};
    return writePage(file, playtestPage(records, maps, title));
}
