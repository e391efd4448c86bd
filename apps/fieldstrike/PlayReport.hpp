#pragma once
// The HTML page `fieldstrike play --report` writes: the playtest report (PlaytestReport) over the
// levels of one run, each attempt (a retry too) one attempt of its level. One run shows no
// paths on the maps: the harness that watches them is the playtest's.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "PlaytestRecord.hpp"
#include "bot/BotPlan.hpp"
#include "bot/LevelResult.hpp"

// The run's levels as playtest records.
std::vector<PlaytestRecord> runRecords(const std::vector<bot::LevelResult>& results, std::uint32_t seed,
                                       const bot::BotPlan& plan, const std::string& skill);
// Writes the page, its maps drawn from the scenes in `scenes`; "" or why it could not. `skill` is
// the bot's ("average").
std::string writeReport(const std::filesystem::path& file, const std::vector<bot::LevelResult>& results,
                        std::uint32_t seed, const bot::BotPlan& plan, const std::string& skill,
                        const std::filesystem::path& scenes);
