#pragma once
// The HTML page `fieldstrike play --report` writes: one self-contained file (no outside assets)
// with a table of the levels played and, per level, an SVG chart of the countdown used against
// its limit, the shots fired, the hits and the accuracy, so a designer sees at a glance which
// levels are too easy or too hard. Every bar carries its level, measure and value as data
// attributes, for tools and tests to read.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bot/LevelResult.hpp"

// The page as text.
std::string reportPage(const std::vector<bot::LevelResult>& results, std::uint32_t seed);
// Writes it; "" or why it could not.
std::string writeReport(const std::filesystem::path& file, const std::vector<bot::LevelResult>& results,
                        std::uint32_t seed);
