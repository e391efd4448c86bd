/*
 * Builds the whole HTML page as one string and then writes it out. Each attempt gets a table row,
 * and after the table a heading with an inline SVG chart, both in the order of the results. Shots
 * and hits are scaled to the highest shot count of the whole run, so those bars compare from chart
 * to chart, while time is a share of the level's own limit and accuracy a share of 100 %.
 */
#include "PlayReport.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "PlayTranscript.hpp"

namespace {

constexpr int kChartWidth = 420; // pixels of the longest bar
constexpr int kBarHeight = 18;

// One decimal, so 12.34 becomes "12.3"; a text too long for the buffer is cut, not written past
// its end.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// Goes through the input once, so the `&` of an inserted entity is not escaped again. Other bytes
// pass unchanged, which leaves UTF-8 text whole.
std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One bar: its label, its length as a share of the chart, the value it stands for.
std::string bar(int row, const std::string& level, const char* measure, const char* label, double share, double value,
                const std::string& shown, const char* colour) {
    // Rows lie 28 pixels apart: row 0 starts at 8 and row 3 at 92, ending at 110, inside the
    // chart's height of 120. A fifth row would need a taller chart.
    const int y = 8 + row * (kBarHeight + 10);
    // The clamp keeps a share above 1 inside the chart, and adding 0.5 rounds to the nearest
    // pixel: a third gives 140. The data-value attribute still carries the unclamped value.
    const int width = static_cast<int>(std::clamp(share, 0.0, 1.0) * kChartWidth + 0.5);
    return "<text x=\"0\" y=\"" + std::to_string(y + 13) + "\">" + label + "</text>\n" +
           "<rect class=\"bar\" data-level=\"" + level + "\" data-measure=\"" + measure + "\" data-value=\"" +
           number(value) + "\" x=\"110\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(kBarHeight) + "\" fill=\"" + colour + "\"/>\n" + "<text x=\"" +
           std::to_string(116 + width) + "\" y=\"" + std::to_string(y + 13) + "\">" + shown + "</text>\n";
}

std::string chart(const bot::LevelResult& r, int mostShots) {
    const std::string level = r.name() + (r.attempt > 1 ? " retry" : "");
    // A level without a limit gets a share of 0, so its bar has no length and the text says there
    // was no countdown.
    const double timeShare = r.timeLimit > 0.0 ? r.timeUsed / r.timeLimit : 0.0;
    // Hits are divided by the same number as shots, so the two bars can be compared directly: with
    // 40 as the most, 20 shots and 10 hits fill a half and a quarter. The cast avoids integer
    // division, and the test avoids dividing by zero when no shot was fired.
    const double shots = mostShots > 0 ? static_cast<double>(r.shots) / mostShots : 0.0;
    const double hits = mostShots > 0 ? static_cast<double>(r.hits) / mostShots : 0.0;
    // Nearly all the time used is a level that is too hard; very little, one that is too easy.
    const char* timeColour = timeShare > 0.8 ? "#c0392b" : timeShare < 0.2 ? "#2980b9" : "#27ae60";
    std::string svg = "<svg class=\"chart\" data-level=\"" + level +
                      "\" width=\"600\" height=\"120\" "
                      "xmlns=\"http://www.w3.org/2000/svg\" font-family=\"sans-serif\" font-size=\"12\">\n";
    // The limit is the whole width: the bar's end shows how much of it the level took.
    svg += "<rect x=\"110\" y=\"8\" width=\"" + std::to_string(kChartWidth) + "\" height=\"" +
           std::to_string(kBarHeight) + "\" fill=\"none\" stroke=\"#999\"/>\n";
    svg += bar(0, level, "time", "time used", timeShare, r.timeUsed,
               number(r.timeUsed) + (r.timeLimit > 0.0 ? " s of " + number(r.timeLimit) + " s" : " s, no countdown"),
               timeColour);
    svg += bar(1, level, "shots", "shots", shots, r.shots, std::to_string(r.shots), "#7f8c8d");
    svg += bar(2, level, "hits", "hits", hits, r.hits, std::to_string(r.hits), "#8e44ad");
    // The bar takes accuracy as a share of 1 and the text as a percentage: 0.25 draws 105 pixels
    // and reads "25.0 %".
    svg += bar(3, level, "accuracy", "accuracy", r.accuracy(), r.accuracy() * 100.0,
               number(r.accuracy() * 100.0) + " %", "#d35400");
    return svg + "</svg>\n";
}

} // namespace

std::string reportPage(const std::vector<bot::LevelResult>& results, std::uint32_t seed) {
    // Needed before the first chart, since all of them share this scale; it stays 0 when there are
    // no results.
    int mostShots = 0;
    for (const auto& r : results) mostShots = std::max(mostShots, r.shots);
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Fieldstrike: the bot's run, seed " +
                       std::to_string(seed) +
                       "</title>\n<style>\nbody { font-family: sans-serif; margin: 2em; }\n"
                       "table { border-collapse: collapse; }\ntd, th { border: 1px solid #ccc; padding: 4px 8px; "
                       "text-align: right; }\n.won { color: #27ae60; }\n.lost { color: #c0392b; }\n"
                       "</style>\n</head>\n<body>\n<h1>The bot's run, seed " +
                       std::to_string(seed) + "</h1>\n";
    page += "<table>\n<tr><th>level</th><th>result</th><th>kills</th><th>score</th><th>time used (s)</th>"
            "<th>limit (s)</th><th>shots</th><th>hits</th><th>accuracy</th></tr>\n";
    for (const auto& r : results) {
        // The leading std::string makes the `+` chain join strings; two bare literals could not be
        // added. The won or lost choice supplies the class and the visible word together, so they
        // cannot disagree.
        page += std::string("<tr class=\"level\"><td>") + escaped(r.name()) + (r.attempt > 1 ? " retry" : "") +
                "</td><td class=\"" + (r.won ? "won\">won" : "lost\">lost") + "</td><td>" + std::to_string(r.kills) +
                "</td><td>" + std::to_string(r.score) + "</td><td>" + number(r.timeUsed) + "</td><td>" +
                number(r.timeLimit) + "</td><td>" + std::to_string(r.shots) + "</td><td>" + std::to_string(r.hits) +
                "</td><td>" + number(r.accuracy() * 100.0) + " %</td></tr>\n";
    }
    page += "</table>\n";
    for (const auto& r : results)
        page += "<h2>" + escaped(PlayTranscript::describe(r)) + "</h2>\n" + chart(r, mostShots);
    if (results.empty()) page += "<p>No level was played.</p>\n";
    return page + "</body>\n</html>\n";
}

std::string writeReport(const std::filesystem::path& file, const std::vector<bot::LevelResult>& results,
                        std::uint32_t seed) {
    // An existing report is replaced, not added to.
    std::ofstream f(file, std::ios::out | std::ios::trunc);
    f << reportPage(results, seed);
    // Closed before the test, so a failure while flushing the last of the page is reported too.
    f.close();
    if (!f) return "cannot write " + file.string();
    return {};
}
