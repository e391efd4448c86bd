#pragma once
// The playtest report: one self-contained HTML page (inline SVG, no script, nothing fetched)
// for a level designer. Per level and skill: the win rate with its 95% interval, the time used
// as a distribution against the level's limit, the losses by reason and the accuracy; the
// difficulty across the levels, a line per skill; per level a map from above drawn from the
// scene, with where the players walked (a heat map), shot from, where enemies fell and where
// attempts were lost; and a short list of findings in words. `compare` sets two batches side by
// side. Table rows and chart marks carry their figures as data attributes, for tools and tests.

#include <filesystem>
#include <string>
#include <vector>

#include "PlaytestMap.hpp"
#include "PlaytestRecord.hpp"
#include "PlaytestStats.hpp"

struct ReportTitle {
    std::string heading; // "Playtest of mission group 1"
    std::string about;   // a line under it: where the attempts came from
};

std::string playtestPage(const std::vector<PlaytestRecord>& records, const LevelMaps& maps, const ReportTitle& title);
std::string comparePage(const std::vector<PlaytestRecord>& before, const std::vector<PlaytestRecord>& after,
                        const std::string& beforeName, const std::string& afterName);

// What stands out, in words, most telling first ("level 1-6: 45% of average attempts lose on time").
std::vector<std::string> findings(const std::map<SummaryKey, LevelSummary>& levels);
// The changes larger than chance, in words.
std::vector<std::string> changeFindings(const std::vector<LevelChange>& changes);
std::vector<LevelChange> changesBetween(const std::map<SummaryKey, LevelSummary>& before,
                                        const std::map<SummaryKey, LevelSummary>& after);

// "Seeds 1 to 100, skills novice, average and expert; 3000 attempts".
std::string describeBatch(const std::vector<PlaytestRecord>& records);

// Writes a page; "" or why it could not.
std::string writePage(const std::filesystem::path& file, const std::string& page);
