/*
 * Builds two HTML pages with their style and drawings inline: one for a batch of attempts, one
 * that sets two batches side by side. Both first group the records with summarize into one summary
 * per level and skill; curves, tables, maps and findings are then drawn from those summaries. The
 * helpers return pieces of HTML or SVG as strings and the page functions join them in order. Names
 * and reasons that come from records, files or the scene pass through escaped on their way into
 * the markup. writePage puts a finished page on disk.
 */
#include "PlaytestReport.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

namespace {

// --- text ---------------------------------------------------------------------------------

std::string fixed(double v, int decimals = 1) {
    // snprintf cuts a longer number off at 47 characters instead of running past the buffer.
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// Takes a share from 0 to 1 and rounds to a whole percent, so 0.256 gives "26%". The findings also
// compare shares by this text, to treat numbers that read alike as equal.
std::string percent(double share) { return fixed(share * 100.0, 0) + "%"; }

// Percentage points with a sign: 0.25 gives "+25" and -0.1 gives "-10". The minus comes from the
// number itself, so only the plus has to be added.
std::string points(double change) { return (change >= 0 ? "+" : "") + fixed(change * 100.0, 0); }

// Short times keep a decimal, longer ones do not: 9.4 gives "9.4 s", 42.6 gives "43 s".
std::string seconds(double s) { return fixed(s, s < 10.0 ? 1 : 0) + " s"; }

// Makes text fit for HTML content and for double-quoted attributes. Single quotes pass unchanged,
// so a value must not go into a single-quoted attribute. Escape once only: a second pass would
// turn "&amp;" into "&amp;amp;".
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

// The leading space lets calls be chained straight after a tag's name. Only the value is escaped;
// the name must be a plain literal.
std::string attr(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + escaped(value) + "\"";
}
// Numbers get two decimals. Counts are therefore passed through std::to_string first, which picks
// the text overload and writes 12 rather than 12.00.
std::string attr(const char* name, double value) { return attr(name, fixed(value, 2)); }

// "novice, average and expert"
std::string listed(const std::vector<std::string>& items) {
    // The separator is chosen by position: none before the first item, " and " before the last, a
    // comma between others. One item stands alone and an empty list gives an empty string.
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return out;
}

// "level 1-6", or the mode's name for a mode without levels ("free battle").
std::string titled(const std::string& levelName) {
    return !levelName.empty() && levelName[0] >= '0' && levelName[0] <= '9' ? "level " + levelName : levelName;
}

// The same at the head of a section: "Level 1-6", "Free battle".
std::string heading(const std::string& levelName) {
    std::string h = titled(levelName);
    if (!h.empty() && h[0] >= 'a' && h[0] <= 'z') h[0] = static_cast<char>(h[0] - 'a' + 'A');
    return h;
}

// How an attempt that was lost for this reason reads in a sentence.
std::string loseHow(const std::string& reason) {
    // These phrases follow words such as "40% of novice attempts", so each must start with a
    // plural verb. A reason not known here is quoted in brackets.
    if (reason == "time up") return "lose on time";
    if (reason == "failed") return "fail the mission";
    if (reason == "crashed") return "crash the game";
    if (reason == "timed out") return "never end (timed out)";
    if (reason == "stuck") return "get stuck on the way";
    return "are lost (" + reason + ")";
}

// The curves, the bars and the skill names beside the maps all take their colour from here, so a
// skill looks the same across the page. An unknown skill is grey.
const char* skillColour(const std::string& skill) {
    if (skill == "novice") return "#d35400";
    if (skill == "average") return "#2471a3";
    if (skill == "expert") return "#1e8449";
    return "#7f8c8d";
}

// mapLegend repeats the colours for time up, failed and crashed in its own markup; a change here
// has to be made there as well.
const char* reasonColour(const std::string& reason) {
    if (reason == "time up") return "#8e44ad";
    if (reason == "failed") return "#c0392b";
    if (reason == "crashed" || reason == "timed out") return "#000000";
    return "#7f8c8d";
}

constexpr const char* kStyle = R"(<style>
body { font-family: "DejaVu Sans", Verdana, sans-serif; margin: 24px 32px; color: #222; max-width: 1320px; }
h1 { font-size: 26px; margin-bottom: 4px; }
h2 { font-size: 20px; margin-top: 32px; border-bottom: 2px solid #ccc; padding-bottom: 4px; }
h3 { font-size: 17px; margin: 24px 0 8px; }
p.about { color: #555; margin-top: 0; }
ul.findings li { margin: 4px 0; font-size: 15px; }
table { border-collapse: collapse; font-size: 13px; }
td, th { border-bottom: 1px solid #ddd; padding: 3px 8px; text-align: right; vertical-align: middle; }
th { background: #f2f2f2; text-align: center; }
td.name, td.skill, td.losses { text-align: left; }
tr.first td { border-top: 2px solid #999; }
td.marked { font-weight: bold; background: #fdebd0; }
.won { color: #1e8449; } .lost { color: #c0392b; }
.level { display: flex; gap: 24px; align-items: flex-start; flex-wrap: wrap; }
.side { font-size: 13px; max-width: 620px; }
.side table { margin-bottom: 10px; }
.legend span { display: inline-block; margin-right: 14px; white-space: nowrap; }
.legend svg { vertical-align: middle; margin-right: 4px; }
.note { color: #666; font-size: 13px; }
</style>
)";

// Leaves the body open. Whoever calls it must add the closing body and html tags on each way out,
// as the early return for an empty batch does.
std::string pageStart(const std::string& title) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escaped(title) +
           "</title>\n" + kStyle + "</head>\n<body>\n";
}

// --- the difficulty curve -------------------------------------------------------------------

struct Series {
    std::string name;   // the legend's words
    std::string colour; // of its line
    bool dashed = false;
    // Points into the summary map the series was made from, so that map must stay alive and
    // unchanged until the curve is drawn.
    std::map<std::string, const LevelSummary*> byLevel; // level name -> summary
};

// Draws win rate against level, one line per series, with the legend in the right margin. Levels
// are spaced evenly by their place in the list, not by number. A series may lack some of the
// levels.
std::string curve(const std::vector<std::string>& levels, const std::vector<Series>& series) {
    const int width = 1000, height = 330, left = 56, right = 170, top = 16, bottom = 44;
    const double plotW = width - left - right, plotH = height - top - bottom;
    // The plot is 1000 - 56 - 170 = 774 wide, so with ten levels the first sits at 56 and the last
    // at 830. A single level goes to the middle, which also avoids dividing by zero.
    const auto x = [&](std::size_t i) {
        return left + (levels.size() < 2 ? plotW / 2 : plotW * static_cast<double>(i) / (levels.size() - 1));
    };
    // SVG's y grows downwards, so the share is turned over: with a plot 270 high, 100% lies at 16,
    // 50% at 151 and 0% at 286.
    const auto y = [&](double share) { return top + plotH * (1.0 - share); };
    std::string svg = "<svg class=\"curve\" width=\"" + std::to_string(width) + "\" height=\"" +
                      std::to_string(height) +
                      "\" xmlns=\"http://www.w3.org/2000/svg\" font-family=\"DejaVu Sans, sans-serif\" "
                      "font-size=\"12\">\n";
    for (int p = 0; p <= 100; p += 25) {
        const std::string yy = fixed(y(p / 100.0));
        svg += "<line x1=\"" + std::to_string(left) + "\" x2=\"" + fixed(left + plotW) + "\" y1=\"" + yy + "\" y2=\"" +
               yy + "\" stroke=\"#ddd\"/>\n<text x=\"" + std::to_string(left - 8) + "\" y=\"" +
               fixed(y(p / 100.0) + 4) + "\" text-anchor=\"end\">" + std::to_string(p) + "%</text>\n";
    }
    for (std::size_t i = 0; i < levels.size(); ++i)
        svg += "<text x=\"" + fixed(x(i)) + "\" y=\"" + fixed(top + plotH + 18) + "\" text-anchor=\"middle\">" +
               escaped(levels[i]) + "</text>\n";
    svg += "<text x=\"" + fixed(left + plotW / 2) + "\" y=\"" + std::to_string(height - 6) +
           "\" text-anchor=\"middle\" fill=\"#555\">level</text>\n";
    svg += "<text x=\"14\" y=\"" + fixed(top + plotH / 2) + "\" transform=\"rotate(-90 14 " + fixed(top + plotH / 2) +
           ")\" text-anchor=\"middle\" fill=\"#555\">attempts won</text>\n";
    // Each series adds its interval bars and points first and its line after them, then its own
    // row in the legend. With three series the sideways shifts are -5, 0 and +5 pixels; a single
    // series is not shifted.
    for (std::size_t s = 0; s < series.size(); ++s) {
        const Series& line = series[s];
        // Side by side a little, so that the intervals of the skills do not hide each other.
        const double shift = (static_cast<double>(s) - (series.size() - 1) / 2.0) * 5.0;
        std::string polyline;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            auto it = line.byLevel.find(levels[i]);
            // A level this series has no result for gets no point, and the line runs straight on
            // between its neighbours.
            if (it == line.byLevel.end()) continue;
            const LevelSummary& sum = *it->second;
            const Interval ci = sum.winInterval();
            const std::string xx = fixed(x(i) + shift);
            polyline += xx + "," + fixed(y(sum.winRate())) + " ";
            svg += "<line x1=\"" + xx + "\" x2=\"" + xx + "\" y1=\"" + fixed(y(ci.low)) + "\" y2=\"" +
                   fixed(y(ci.high)) + "\" stroke=\"" + line.colour + "\" stroke-width=\"2\" opacity=\"0.45\"/>\n";
            svg += "<circle class=\"point\"" + attr("data-level", levels[i]) + attr("data-series", line.name) +
                   attr("data-rate", sum.winRate()) + " cx=\"" + xx + "\" cy=\"" + fixed(y(sum.winRate())) +
                   "\" r=\"4\" fill=\"" + line.colour + "\"/>\n";
        }
        svg += "<polyline points=\"" + polyline + "\" fill=\"none\" stroke=\"" + line.colour +
               "\" stroke-width=\"2.5\"" + (line.dashed ? " stroke-dasharray=\"6 4\"" : "") + "/>\n";
        // Legend rows are 22 pixels apart, in the order of the series; the note on the bars uses
        // the same step to land below the last row.
        const double ly = top + 14 + 22.0 * static_cast<double>(s);
        svg += "<line x1=\"" + fixed(width - right + 20) + "\" x2=\"" + fixed(width - right + 50) + "\" y1=\"" +
               fixed(ly) + "\" y2=\"" + fixed(ly) + "\" stroke=\"" + line.colour + "\" stroke-width=\"2.5\"" +
               (line.dashed ? " stroke-dasharray=\"6 4\"" : "") + "/>\n<text x=\"" + fixed(width - right + 56) +
               "\" y=\"" + fixed(ly + 4) + "\">" + escaped(line.name) + "</text>\n";
    }
    svg += "<text x=\"" + fixed(width - right + 20) + "\" y=\"" + fixed(top + 14 + 22.0 * series.size() + 8) +
           "\" fill=\"#666\" font-size=\"11\">bars: 95% interval</text>\n";
    return svg + "</svg>\n";
}

// --- cells of the level table -----------------------------------------------------------------

// The win rate as a bar across 0-100% with its interval as a whisker.
std::string rateBar(const LevelSummary& s) {
    // The bar is 150 pixels for 100%, so a rate of 0.6 fills 90. The picture is 10 pixels wider,
    // which leaves room for the whisker's end at 100%.
    const double w = 150;
    const Interval ci = s.winInterval();
    return "<svg width=\"160\" height=\"16\" xmlns=\"http://www.w3.org/2000/svg\"><rect x=\"0\" y=\"3\" width=\"" +
           fixed(w) + "\" height=\"10\" fill=\"#eee\"/><rect x=\"0\" y=\"3\" width=\"" + fixed(w * s.winRate()) +
           "\" height=\"10\" fill=\"" + skillColour(s.skill) + "\"/><line x1=\"" + fixed(w * ci.low) + "\" x2=\"" +
           fixed(w * ci.high) + "\" y1=\"8\" y2=\"8\" stroke=\"#222\" stroke-width=\"1.5\"/><line x1=\"" +
           fixed(w * ci.low) + "\" x2=\"" + fixed(w * ci.low) + "\" y1=\"4\" y2=\"12\" stroke=\"#222\"/><line x1=\"" +
           fixed(w * ci.high) + "\" x2=\"" + fixed(w * ci.high) + "\" y1=\"4\" y2=\"12\" stroke=\"#222\"/></svg>";
}

// The time each attempt used, as a histogram from zero to the level's limit: won attempts in
// green, lost ones in red, the median marked, the limit at the right end.
std::string timeStrip(const LevelSummary& s) {
    const int bins = 30;
    const double w = 240, h = 26;
    // The strip ends at the limit unless an attempt ran longer. With a limit of 60 s and an
    // attempt of 75 s it spans 75 s, and the limit's line moves in to 240 * 60 / 75 = 192 pixels.
    // Without a limit the longest time sets the width, and if all times are zero it becomes 1 to
    // keep the divisions below valid.
    double span = s.limit;
    for (double t : s.times) span = std::max(span, t);
    if (span <= 0.0) span = 1.0;
    std::vector<int> won(bins, 0), lost(bins, 0);
    for (const PlaytestRecord* r : s.records) {
        // A time equal to the span would land in bin 30, one past the end, so it is clamped into
        // bin 29. With a span of 60 s each bin covers 2 s.
        const int b = std::clamp(static_cast<int>(r->time / span * bins), 0, bins - 1);
        (r->won ? won : lost)[static_cast<std::size_t>(b)]++;
    }
    // Starts at 1 so that the heights below never divide by zero. Bars are scaled to the fullest
    // bin of this strip, so heights cannot be compared between two strips.
    int most = 1;
    for (int b = 0; b < bins; ++b) most = std::max(most, won[b] + lost[b]);
    std::string svg = "<svg width=\"" + fixed(w + 4, 0) + "\" height=\"" + fixed(h + 4, 0) +
                      "\" xmlns=\"http://www.w3.org/2000/svg\"><rect x=\"0\" y=\"0\" width=\"" + fixed(w) +
                      "\" height=\"" + fixed(h) + "\" fill=\"#f7f7f7\" stroke=\"#ccc\"/>";
    const double bw = w / bins;
    for (int b = 0; b < bins; ++b) {
        // Lost attempts are stacked on the won ones: the red bar's top is at h - hw - hl. In the
        // fullest bin the two together fill the whole height.
        const double hw = h * won[b] / most, hl = h * lost[b] / most;
        if (won[b])
            svg += "<rect x=\"" + fixed(b * bw) + "\" y=\"" + fixed(h - hw) + "\" width=\"" + fixed(bw - 0.5) +
                   "\" height=\"" + fixed(hw) + "\" fill=\"#27ae60\"/>";
        if (lost[b])
            svg += "<rect x=\"" + fixed(b * bw) + "\" y=\"" + fixed(h - hw - hl) + "\" width=\"" + fixed(bw - 0.5) +
                   "\" height=\"" + fixed(hl) + "\" fill=\"#c0392b\"/>";
    }
    const double mx = w * std::min(1.0, s.medianTime() / span);
    svg += "<line x1=\"" + fixed(mx) + "\" x2=\"" + fixed(mx) + "\" y1=\"0\" y2=\"" + fixed(h) +
           "\" stroke=\"#222\" stroke-width=\"1.5\" stroke-dasharray=\"3 2\"/>";
    // A limit of 0 means unknown or none, so no line is drawn.
    if (s.limit > 0.0) {
        const double lx = w * s.limit / span;
        svg += "<line x1=\"" + fixed(lx) + "\" x2=\"" + fixed(lx) + "\" y1=\"0\" y2=\"" + fixed(h) +
               "\" stroke=\"#c0392b\" stroke-width=\"2\"/>";
    }
    return svg + "</svg>";
}

// Returns finished markup with the reasons already escaped, so callers must insert it as it is. A
// dash stands for a cell without losses.
std::string lossesText(const LevelSummary& s) {
    if (s.losses.empty()) return "&ndash;";
    std::string out;
    for (const auto& [reason, n] : s.losses)
        out += std::string(out.empty() ? "" : ", ") + "<span style=\"color:" + reasonColour(reason) + "\">" +
               escaped(reason) + " " + std::to_string(n) + "</span>";
    return out;
}

// One row per level and skill, in the map's order. The data attributes repeat the row's figures as
// plain values next to the formatted cells.
std::string levelTable(const std::map<SummaryKey, LevelSummary>& levels) {
    std::string t = "<table class=\"levels\">\n<tr><th>level</th><th>skill</th><th>attempts</th><th>won</th>"
                    "<th colspan=\"2\">win rate (95% interval)</th><th colspan=\"2\">time used against the limit "
                    "(dashed: median; red line: limit)</th><th>losses by reason</th><th>accuracy</th></tr>\n";
    std::string lastLevel;
    for (const auto& [key, s] : levels) {
        const Interval ci = s.winInterval();
        // The level's name and the heavier top border appear only where the level differs from the
        // row before. This relies on the map keeping a level's skills next to each other.
        const bool first = s.levelName() != lastLevel;
        lastLevel = s.levelName();
        t += "<tr class=\"cell" + std::string(first ? " first" : "") + "\"" + attr("data-level", s.levelName()) +
             attr("data-skill", s.skill) + attr("data-attempts", std::to_string(s.attempts)) +
             attr("data-won", std::to_string(s.won)) + attr("data-win-low", ci.low) + attr("data-win-high", ci.high) +
             attr("data-median-time", s.medianTime()) + attr("data-shots", std::to_string(s.shots)) +
             attr("data-hits", std::to_string(s.hits)) + ">";
        t += "<td class=\"name\">" + (first ? escaped(s.levelName()) : std::string()) + "</td><td class=\"skill\">" +
             escaped(s.skill) + "</td><td>" + std::to_string(s.attempts) + "</td><td>" + std::to_string(s.won) +
             "</td><td>" + percent(s.winRate()) + " (" + percent(ci.low) + "&ndash;" + percent(ci.high) + ")</td><td>" +
             rateBar(s) + "</td><td>" + timeStrip(s) + "</td><td>" + seconds(s.medianTime()) +
             (s.limit > 0.0 ? " of " + seconds(s.limit) : std::string()) + "</td><td class=\"losses\">" +
             lossesText(s) + "</td><td>" +
             (s.shots > 0 ? percent(s.accuracy()) + " <span class=\"note\">(" + std::to_string(s.hits) + "/" +
                                std::to_string(s.shots) + ")</span>"
                          : std::string("no shots")) +
             "</td></tr>\n";
    }
    return t + "</table>\n";
}

// --- the map of a level -------------------------------------------------------------------------

struct View {
    // Turns metres on the ground into pixels. minX is the view's left edge and maxZ its top edge,
    // since +z points up the picture while SVG's y points down. With minX = -10 and scale 5, x = 0
    // lands at 16 + 10 * 5 = 66.
    double minX = 0, maxZ = 0, scale = 1, pad = 16;
    double x(double wx) const { return pad + (wx - minX) * scale; }
    double y(double wz) const { return pad + (maxZ - wz) * scale; }
};

std::string polygon(const View& v, const std::vector<MapPoint>& outline, const std::string& style) {
    std::string pts;
    for (const MapPoint& p : outline) pts += fixed(v.x(p.x)) + "," + fixed(v.y(p.z)) + " ";
    return "<polygon points=\"" + pts + "\" " + style + "/>\n";
}

// At most `most` of the points, evenly through the list: a map of a large batch stays light.
template <class F> void thinned(const std::vector<MapPoint>& all, std::size_t most, F draw) {
    // The step is rounded up so that the limit holds: 4000 points with a limit of 1500 give a step
    // of 3 and 1334 marks. A step rounded down to 2 would draw 2000.
    const std::size_t step = all.size() > most ? (all.size() + most - 1) / most : 1;
    for (std::size_t i = 0; i < all.size(); i += step) draw(all[i]);
}

// Draws in layers, where later ones cover earlier ones: ground, heat cells, props and zones,
// shots, falls, losses, then starts, spawners and names. The view is fitted first, because every
// layer converts its points with it.
std::string levelMap(const LevelMap& map, const std::vector<const PlaytestRecord*>& records) {
    const double size = 640;
    // What the map must show: the level's things and everywhere the players went.
    double minX = 1e30, maxX = -1e30, minZ = 1e30, maxZ = -1e30;
    // Widens the bounds to hold one more point. The ground's rectangle is not passed through here,
    // so a large terrain does not shrink the level to a speck.
    const auto grow = [&](const MapPoint& p) {
        minX = std::min(minX, static_cast<double>(p.x));
        maxX = std::max(maxX, static_cast<double>(p.x));
        minZ = std::min(minZ, static_cast<double>(p.z));
        maxZ = std::max(maxZ, static_cast<double>(p.z));
    };
    for (const MapShape& s : map.shapes)
        for (const MapPoint& p : s.outline) grow(p);
    std::vector<MapPoint> path, shots, falls;
    struct Loss {
        MapPoint at;
        std::string reason;
    };
    std::vector<Loss> losses;
    for (const PlaytestRecord* r : records) {
        for (const MapPoint& p : r->path) grow(p), path.push_back(p);
        for (const MapPoint& p : r->shotsFrom) grow(p), shots.push_back(p);
        for (const MapPoint& p : r->falls) grow(p), falls.push_back(p);
        // A loss is marked where the path ended. Attempts without a path, such as those made by
        // failedAttempt, have no place on the map and appear only in the tables.
        if (!r->won && !r->path.empty()) losses.push_back({r->path.back(), r->reason});
    }
    // The bounds start inside out, so minX is still above maxX exactly when no point was added.
    // Returning here also keeps those huge start values out of the scale.
    if (minX > maxX)
        return "<p class=\"note\">Nothing to draw: the scene has no such level and no attempt left a path.</p>\n";
    // The longer side sets the span for both directions, which keeps shapes undistorted. At least
    // 30 m are shown, plus 12% of margin: a level of 50 by 20 m gives a span of 56 m and a scale
    // of (640 - 32) / 56, about 10.9 pixels a metre.
    double span = std::max({maxX - minX, maxZ - minZ, 30.0}) * 1.12;
    const double cx = (minX + maxX) / 2, cz = (minZ + maxZ) / 2;
    View v;
    v.scale = (size - 2 * v.pad) / span;
    // Half a span to each side of the middle centres the content, also along its shorter
    // direction.
    v.minX = cx - span / 2;
    v.maxZ = cz + span / 2;

    std::string svg = "<svg class=\"map\" width=\"" + fixed(size, 0) + "\" height=\"" + fixed(size, 0) +
                      "\" xmlns=\"http://www.w3.org/2000/svg\" font-family=\"DejaVu Sans, sans-serif\" "
                      "font-size=\"11\">\n<rect width=\"100%\" height=\"100%\" fill=\"#cfcfcf\"/>\n";
    // The ground, its edge where it lies in the view (the picture clips the rest).
    if (map.hasGround)
        svg += "<rect class=\"ground\" x=\"" + fixed(v.x(map.groundMinX)) + "\" y=\"" + fixed(v.y(map.groundMaxZ)) +
               "\" width=\"" + fixed((map.groundMaxX - map.groundMinX) * v.scale) + "\" height=\"" +
               fixed((map.groundMaxZ - map.groundMinZ) * v.scale) +
               "\" fill=\"#ece6d2\" stroke=\"#8a7f5c\" stroke-width=\"2\"/>\n";
    // Where the players stood, a second a mark: the cells they stood in most burn darkest.
    const int cells = 70;
    // The view is cut into 70 by 70 squares whose size follows the span: 0.8 m each for a span of
    // 56 m.
    const double cell = span / cells;
    std::vector<int> heat(static_cast<std::size_t>(cells * cells), 0);
    for (const MapPoint& p : path) {
        const int i = std::clamp(static_cast<int>((p.x - v.minX) / cell), 0, cells - 1);
        // Rows count down from the top edge, matching the direction of the picture's y, so j can
        // be used directly when the cell is drawn.
        const int j = std::clamp(static_cast<int>((v.maxZ - p.z) / cell), 0, cells - 1);
        ++heat[static_cast<std::size_t>(j * cells + i)];
    }
    // At least 1, so that log1p(most) stays above zero as a divisor when no attempt left a path.
    const int most = std::max(1, *std::max_element(heat.begin(), heat.end()));
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const int n = heat[static_cast<std::size_t>(j * cells + i)];
            if (!n) continue;
            // The logarithm keeps brief visits visible beside long stays. If the busiest cell has
            // 60 marks, a cell with one gets log 2 / log 61, about 0.17, where a plain ratio would
            // give 0.02.
            const double t = std::log1p(n) / std::log1p(most); // 0-1
            // Yellow for a passing step, deep red where they stood longest.
            const int g = static_cast<int>(210 - 180 * t), b = static_cast<int>(60 - 50 * t);
            // Cells are drawn 0.3 pixels larger than their spacing, so that rounding to one
            // decimal leaves no hairline gaps between neighbours.
            svg += "<rect class=\"heat\" x=\"" + fixed(v.pad + i * cell * v.scale) + "\" y=\"" +
                   fixed(v.pad + j * cell * v.scale) + "\" width=\"" + fixed(cell * v.scale + 0.3) + "\" height=\"" +
                   fixed(cell * v.scale + 0.3) + "\" fill=\"rgb(240," + std::to_string(g) + "," + std::to_string(b) +
                   ")\" fill-opacity=\"" + fixed(0.35 + 0.6 * t, 2) + "\"/>\n";
        }
    // This pass draws only the areas. Markers are left to the pass after the attempts' marks, so
    // that those do not cover them.
    for (const MapShape& s : map.shapes) {
        switch (s.kind) {
        case MapShape::Kind::Prop:
            svg += polygon(v, s.outline, "class=\"prop\" fill=\"#8d8071\" fill-opacity=\"0.8\" stroke=\"#4d463c\"");
            break;
        case MapShape::Kind::Goal:
            svg += polygon(v, s.outline,
                           "class=\"goal\" fill=\"#27ae60\" fill-opacity=\"0.35\" stroke=\"#1e8449\" "
                           "stroke-width=\"2\"");
            break;
        case MapShape::Kind::FailZone:
            svg += polygon(v, s.outline,
                           "class=\"fail-zone\" fill=\"#e74c3c\" fill-opacity=\"0.25\" "
                           "stroke=\"#c0392b\" stroke-width=\"2\"");
            break;
        case MapShape::Kind::Trigger:
            svg += polygon(v, s.outline,
                           "class=\"trigger\" fill=\"none\" stroke=\"#555\" stroke-width=\"1.5\" "
                           "stroke-dasharray=\"5 3\"");
            break;
        default:
            break;
        }
    }
    // Shots, falls and losses over the ground, the level's starts on top.
    thinned(shots, 1500, [&](const MapPoint& p) {
        svg += "<circle class=\"shot\" cx=\"" + fixed(v.x(p.x)) + "\" cy=\"" + fixed(v.y(p.z)) +
               "\" r=\"2.5\" fill=\"none\" stroke=\"#1f4e99\" stroke-opacity=\"0.7\"/>\n";
    });
    thinned(falls, 1500, [&](const MapPoint& p) {
        const std::string x = fixed(v.x(p.x)), y = fixed(v.y(p.z));
        svg += "<path class=\"fall\" d=\"M" + fixed(v.x(p.x) - 3) + " " + fixed(v.y(p.z) - 3) +
               "l6 6m0 -6l-6 6\" "
               "stroke=\"#7b241c\" stroke-width=\"1.6\"/>\n";
    });
    // Only the first 600 losses are drawn, in the order of the records; unlike shots and falls
    // they are not thinned evenly.
    for (std::size_t i = 0; i < losses.size() && i < 600; ++i) {
        const Loss& l = losses[i];
        svg += "<path class=\"loss\"" + attr("data-reason", l.reason) + " d=\"M" + fixed(v.x(l.at.x) - 5) + " " +
               fixed(v.y(l.at.z) - 5) + "l10 10m0 -10l-10 10\" stroke=\"" + reasonColour(l.reason) +
               "\" stroke-width=\"2.5\"/>\n";
    }
    for (const MapShape& s : map.shapes) {
        // front() needs at least one point. LevelMaps adds no shape with an empty outline, and
        // anything else that fills a LevelMap has to keep to that. For the three kinds of marker
        // this point is the position itself.
        const MapPoint& p = s.outline.front();
        const std::string x = fixed(v.x(p.x)), y = fixed(v.y(p.z));
        switch (s.kind) {
        case MapShape::Kind::PlayerStart:
            svg += "<circle class=\"start\" cx=\"" + x + "\" cy=\"" + y +
                   "\" r=\"7\" fill=\"none\" stroke=\"#2e86c1\" stroke-width=\"3\"/>\n";
            break;
        case MapShape::Kind::EnemyStart:
            svg += "<path class=\"enemy\" d=\"M" + x + " " + fixed(v.y(p.z) - 6) +
                   "l6 10h-12z\" fill=\"#c0392b\" "
                   "stroke=\"#fff\" stroke-width=\"1.2\"/>\n";
            break;
        case MapShape::Kind::Spawner:
            svg += "<rect class=\"spawner\" x=\"" + fixed(v.x(p.x) - 6) + "\" y=\"" + fixed(v.y(p.z) - 6) +
                   "\" width=\"12\" height=\"12\" fill=\"#fff\" stroke=\"#c0392b\" stroke-width=\"2\"/>\n"
                   "<text x=\"" +
                   fixed(v.x(p.x) + 9) + "\" y=\"" + fixed(v.y(p.z) + 4) + "\" fill=\"#7b241c\">" + escaped(s.name) +
                   "</text>\n";
            break;
        case MapShape::Kind::Goal:
        case MapShape::Kind::FailZone:
        case MapShape::Kind::Trigger: {
            // The name is centred over the zone at the mean of its corners' x, 4 pixels above the
            // highest corner. Highest means smallest y here, hence the search for a minimum.
            double top = 1e30, sx = 0;
            for (const MapPoint& q : s.outline) {
                top = std::min(top, v.y(q.z));
                sx += v.x(q.x);
            }
            svg += "<text x=\"" + fixed(sx / s.outline.size()) + "\" y=\"" + fixed(top - 4) +
                   "\" text-anchor=\"middle\" fill=\"#333\">" + escaped(s.name) + "</text>\n";
            break;
        }
        default:
            break;
        }
    }
    // A scale bar of a round length, and which way is which.
    double bar = 1;
    // The steps rise, so the last one that fits into a quarter of the picture wins. At 10.9 pixels
    // a metre the limit is 160 pixels: 10 m takes 109 and fits, 20 m takes 217 and does not. If
    // none fits, the bar stays at 1 m.
    for (double step : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0})
        if (step * v.scale <= size / 4) bar = step;
    const double by = size - 14;
    svg += "<line x1=\"20\" x2=\"" + fixed(20 + bar * v.scale) + "\" y1=\"" + fixed(by) + "\" y2=\"" + fixed(by) +
           "\" stroke=\"#222\" stroke-width=\"3\"/><text x=\"20\" y=\"" + fixed(by - 6) + "\">" + fixed(bar, 0) +
           " m</text>\n<text x=\"" + fixed(size - 20) +
           "\" y=\"24\" text-anchor=\"end\" fill=\"#333\">+z &#8593;, "
           "+x &#8594;</text>\n";
    return svg + "</svg>\n";
}

// The body is drawn in a 16 by 16 pixel box and must be finished SVG; it is inserted without
// escaping.
std::string swatch(const std::string& svgBody) {
    return "<svg width=\"16\" height=\"16\" xmlns=\"http://www.w3.org/2000/svg\">" + svgBody + "</svg>";
}

// The samples are written out by hand in the shapes and colours levelMap uses. Changing a mark
// there means changing its sample here.
std::string mapLegend() {
    return "<p class=\"legend\">"
           "<span>" +
           swatch("<circle cx=\"8\" cy=\"8\" r=\"5\" fill=\"none\" stroke=\"#2e86c1\" stroke-width=\"3\"/>") +
           "player's start</span>"
           "<span>" +
           swatch("<path d=\"M8 2l6 10h-12z\" fill=\"#c0392b\"/>") +
           "enemy's start</span>"
           "<span>" +
           swatch("<rect x=\"2\" y=\"2\" width=\"12\" height=\"12\" fill=\"#fff\" stroke=\"#c0392b\" "
                  "stroke-width=\"2\"/>") +
           "spawner</span>"
           "<span>" +
           swatch("<rect x=\"1\" y=\"3\" width=\"14\" height=\"10\" fill=\"#27ae60\" fill-opacity=\"0.35\" "
                  "stroke=\"#1e8449\" stroke-width=\"2\"/>") +
           "goal zone</span>"
           "<span>" +
           swatch("<rect x=\"1\" y=\"3\" width=\"14\" height=\"10\" fill=\"#e74c3c\" fill-opacity=\"0.25\" "
                  "stroke=\"#c0392b\" stroke-width=\"2\"/>") +
           "fail zone</span>"
           "<span>" +
           swatch("<rect x=\"1\" y=\"3\" width=\"14\" height=\"10\" fill=\"none\" stroke=\"#555\" stroke-dasharray=\"4 "
                  "2\"/>") +
           "trigger</span>"
           "<span>" +
           swatch("<rect x=\"1\" y=\"3\" width=\"14\" height=\"10\" fill=\"#8d8071\"/>") +
           "prop</span><br>"
           "<span>" +
           swatch("<rect x=\"0\" y=\"4\" width=\"5\" height=\"8\" fill=\"rgb(240,210,60)\"/><rect x=\"5\" y=\"4\" "
                  "width=\"5\" height=\"8\" fill=\"rgb(240,120,30)\"/><rect x=\"10\" y=\"4\" width=\"6\" height=\"8\" "
                  "fill=\"rgb(240,30,10)\"/>") +
           "where players stood (darker: longer)</span>"
           "<span>" +
           swatch("<circle cx=\"8\" cy=\"8\" r=\"3\" fill=\"none\" stroke=\"#1f4e99\"/>") +
           "shot from</span>"
           "<span>" +
           swatch("<path d=\"M4 4l8 8m0 -8l-8 8\" stroke=\"#7b241c\" stroke-width=\"1.6\"/>") +
           "enemy fell</span>"
           "<span>" +
           swatch("<path d=\"M3 3l10 10m0 -10l-10 10\" stroke=\"#8e44ad\" stroke-width=\"2.5\"/>") +
           "lost on time</span>"
           "<span>" +
           swatch("<path d=\"M3 3l10 10m0 -10l-10 10\" stroke=\"#c0392b\" stroke-width=\"2.5\"/>") +
           "failed</span>"
           "<span>" +
           swatch("<path d=\"M3 3l10 10m0 -10l-10 10\" stroke=\"#000\" stroke-width=\"2.5\"/>") +
           "crashed or timed out</span>"
           "</p>\n";
}

// The short table beside a level's map: each skill's result in a line.
std::string levelSide(const std::vector<const LevelSummary*>& skills, const std::vector<std::string>& notes) {
    std::string t = "<div class=\"side\">\n<table><tr><th>skill</th><th>won</th><th>median time</th><th>losses</th>"
                    "<th>accuracy</th></tr>\n";
    for (const LevelSummary* s : skills)
        t += "<tr><td class=\"skill\" style=\"color:" + std::string(skillColour(s->skill)) + "\">" + escaped(s->skill) +
             "</td><td>" + std::to_string(s->won) + " of " + std::to_string(s->attempts) + " (" +
             percent(s->winRate()) + ")</td><td>" + seconds(s->medianTime()) +
             (s->limit > 0 ? " of " + seconds(s->limit) : std::string()) + "</td><td class=\"losses\">" +
             lossesText(*s) + "</td><td>" + (s->shots ? percent(s->accuracy()) : std::string("&ndash;")) +
             "</td></tr>\n";
    t += "</table>\n";
    if (!notes.empty()) {
        t += "<ul class=\"findings\">";
        for (const auto& n : notes) t += "<li>" + escaped(n) + "</li>";
        t += "</ul>\n";
    }
    return t + "</div>\n";
}

// Keeps the order in which levels first appear in the map. Sorting the names as text would put
// "1-10" before "1-2".
std::vector<std::string> levelOrder(const std::map<SummaryKey, LevelSummary>& levels) {
    std::vector<std::string> out;
    for (const auto& [key, s] : levels)
        if (std::find(out.begin(), out.end(), s.levelName()) == out.end()) out.push_back(s.levelName());
    return out;
}

// Collects the summaries into one series per skill. The suffix is added to the name for the legend
// and tells two batches apart on one chart, as in "novice before" and "novice after".
std::vector<Series> skillSeries(const std::map<SummaryKey, LevelSummary>& levels, const std::string& suffix,
                                bool dashed) {
    std::vector<Series> out;
    for (const auto& [key, s] : levels) {
        auto it = std::find_if(out.begin(), out.end(), [&](const Series& x) { return x.name == s.skill + suffix; });
        if (it == out.end()) {
            out.push_back({s.skill + suffix, skillColour(s.skill), dashed, {}});
            // push_back may move the vector's elements and so invalidates the iterator; it is
            // taken again from the end.
            it = out.end() - 1;
        }
        it->byLevel[s.levelName()] = &s;
    }
    // The suffix is cut off at the first space to find the skill again: "novice before" is ranked
    // as "novice". A suffix must therefore be empty or start with a space.
    std::sort(out.begin(), out.end(), [](const Series& a, const Series& b) {
        return skillOrder(a.name.substr(0, a.name.find(' '))) < skillOrder(b.name.substr(0, b.name.find(' ')));
    });
    return out;
}

// The items are escaped, but the text for an empty list goes in as it is, so it should be a
// literal of this program.
std::string findingsList(const std::vector<std::string>& items, const char* none) {
    if (items.empty()) return std::string("<p>") + none + "</p>\n";
    std::string out = "<ul class=\"findings\">\n";
    for (const auto& f : items) out += "<li>" + escaped(f) + "</li>\n";
    return out + "</ul>\n";
}

} // namespace

std::string describeBatch(const std::vector<PlaytestRecord>& records) {
    if (records.empty()) return "no attempts";
    // Both ends start from the first record, which is why the empty batch has to return before
    // this.
    std::uint32_t lo = records.front().seed, hi = lo;
    std::set<std::uint32_t> seeds;
    std::vector<std::string> skills;
    for (const auto& r : records) {
        lo = std::min(lo, r.seed);
        hi = std::max(hi, r.seed);
        seeds.insert(r.seed);
        if (std::find(skills.begin(), skills.end(), r.skill) == skills.end()) skills.push_back(r.skill);
    }
    std::sort(skills.begin(), skills.end(),
              [](const std::string& a, const std::string& b) { return skillOrder(a) < skillOrder(b); });
    // Gaps in the range are told by comparing the distinct seeds with its length: 3, 5 and 9 span
    // seven values, so the text reads "seeds 3 to 9 (3 of them)". Repeated seeds count once, as
    // they sit in a set.
    std::string seedText = lo == hi ? "seed " + std::to_string(lo)
                                    : "seeds " + std::to_string(lo) + " to " + std::to_string(hi) +
                                          (seeds.size() < static_cast<std::size_t>(hi - lo) + 1
                                               ? " (" + std::to_string(seeds.size()) + " of them)"
                                               : "");
    return std::to_string(records.size()) + (records.size() == 1 ? " attempt" : " attempts") + ": " + seedText +
           (skills.size() == 1 ? ", skill " : ", skills ") + listed(skills);
}

// Gathers weighted sentences about single levels, then about neighbouring levels, then about the
// whole batch, and returns the heaviest ones first. Runs that crashed or timed out always lead the
// list, with seeds to replay them. The wording matters beyond the text: playtestPage picks a
// level's notes by how a sentence begins.
std::vector<std::string> findings(const std::map<SummaryKey, LevelSummary>& levels) {
    struct Finding {
        // Only used for sorting. Losses weigh their share of the attempts; the other kinds have
        // fixed weights from 0.6 for a skill order turned round down to 0.2 for a clock that never
        // presses.
        double weight;
        std::string text;
    };
    std::vector<Finding> found;
    std::vector<std::pair<std::string, std::vector<const LevelSummary*>>> byLevel;
    std::vector<std::string> failedRuns;
    for (const auto& [key, s] : levels) {
        // Starts a new group when the level's name changes, so it depends on the map listing a
        // level's skills one after another.
        if (byLevel.empty() || byLevel.back().first != s.levelName()) byLevel.push_back({s.levelName(), {}});
        byLevel.back().second.push_back(&s);
        for (const PlaytestRecord* r : s.records)
            if (r->reason == "crashed" || r->reason == "timed out")
                failedRuns.push_back(std::to_string(r->seed) + " (" + s.levelName() + ", " + r->skill + ")");
    }
    std::vector<std::string> relaxed, poorLevels, poorLines;
    // Sorted by skill rank, with the name to break ties. Without the second part two skills of
    // equal rank would count as the same key and share one range.
    std::map<std::string, std::pair<double, double>, bool (*)(const std::string&, const std::string&)> poorRange(
        [](const std::string& a, const std::string& b) {
            return skillOrder(a) < skillOrder(b) || (skillOrder(a) == skillOrder(b) && a < b);
        });
    double slowest = 0;
    for (const auto& [name, skills] : byLevel) {
        // What a good part of the attempts on a level are lost to, at the skills where they are.
        std::map<std::string, std::vector<std::pair<const LevelSummary*, double>>> byReason;
        // A reason counts for a skill from 20% of its attempts and two losses on. One loss in four
        // attempts is left out, although it is 25%; two in ten are reported.
        for (const LevelSummary* s : skills)
            for (const auto& [reason, n] : s->losses)
                if (const double share = static_cast<double>(n) / s->attempts; share >= 0.2 && n >= 2)
                    byReason[reason].push_back({s, share});
        for (const auto& [reason, shares] : byReason) {
            double most = 0;
            bool same = true;
            std::vector<std::string> who, each;
            for (const auto& [s, share] : shares) {
                most = std::max(most, share);
                // Shares are equal when they print equally: 3 of 9 and 33 of 100 both read 33%.
                // Then one figure covers all the skills; otherwise each skill gets its own.
                same = same && percent(share) == percent(shares.front().second);
                who.push_back(s->skill);
                each.push_back(percent(share) + " of " + s->skill);
            }
            // The extra 1 lifts crashes and time-outs over all other losses: the smallest share
            // reported, 0.2, then weighs 1.2, while a level always lost on time weighs 1.0.
            const double weight = most + (reason == "crashed" || reason == "timed out" ? 1.0 : 0.0);
            if (same)
                found.push_back({weight, titled(name) + ": " + percent(most) + " of " + listed(who) + " attempts " +
                                             loseHow(reason)});
            else
                found.push_back({weight, titled(name) + ": " + listed(each) + " attempts " + loseHow(reason)});
        }
        // Shots that mostly miss.
        std::vector<std::string> poor;
        // Fewer than 10 shots say too little about aim, so such cells are passed over here and
        // again when the range is taken.
        for (const LevelSummary* s : skills)
            if (s->shots >= 10 && s->accuracy() < 0.5) poor.push_back(percent(s->accuracy()) + " (" + s->skill + ")");
        if (!poor.empty()) {
            poorLevels.push_back(name);
            poorLines.push_back(titled(name) + ": players hit with only " + listed(poor) + " of their shots");
            for (const LevelSummary* s : skills) {
                if (s->shots < 10 || s->accuracy() >= 0.5) continue;
                // The range starts inside out, at low 1 and high 0, so the first accuracy sets
                // both ends. For accuracies of 0.3 and 0.42 it ends as 0.3 to 0.42.
                auto& [low, high] = poorRange.try_emplace(s->skill, 1.0, 0.0).first->second;
                low = std::min(low, s->accuracy());
                high = std::max(high, s->accuracy());
            }
        }
        // A level every skill wins with most of its countdown to spare: its clock never matters.
        bool allWon = true;
        double longest = 0, limit = 0;
        int attempts = 0;
        for (const LevelSummary* s : skills) {
            allWon = allWon && s->won == s->attempts;
            // The slowest skill's median stands for the level, so one skill that needs its time
            // keeps the level out of the list.
            longest = std::max(longest, s->medianTime());
            limit = std::max(limit, s->limit);
            attempts += s->attempts;
        }
        // Takes at least three attempts over all skills, all won, and a median below a quarter of
        // the limit. With a limit of 120 s and medians of 20 and 28 s, 28 is under 30 and the
        // level counts.
        if (allWon && attempts >= 3 && limit > 0 && longest < 0.25 * limit) {
            relaxed.push_back(name);
            // Keeps the tightest case of all the levels listed, so the spare time named in the
            // sentence holds for each of them. A median of 28 s out of 120 s leaves 77%.
            slowest = std::max(slowest, longest / limit);
        }
        // A better player who wins less often than a worse one, beyond chance.
        for (const LevelSummary* worse : skills)
            for (const LevelSummary* better : skills)
                if (skillOrder(worse->skill) < skillOrder(better->skill) &&
                    newcombe(worse->won, worse->attempts, better->won, better->attempts).high < 0)
                    found.push_back({0.6, titled(name) + ": " + worse->skill + " attempts win more often than " +
                                              better->skill + " ones (" + percent(worse->winRate()) + " against " +
                                              percent(better->winRate()) + ")"});
    }
    // A level clearly easier than the one before it, for the same skill: the curve goes the wrong way.
    std::map<std::string, const LevelSummary*> previous;
    std::map<std::pair<const LevelSummary*, const LevelSummary*>, std::vector<std::string>> easier; // by level pair
    // The map above is sorted by addresses, which can differ from run to run. This list keeps the
    // pairs in the order found, so the sentences come out in level order.
    std::vector<std::pair<const LevelSummary*, const LevelSummary*>> easierOrder;
    for (const auto& [key, s] : levels) {
        // Only missions have a run of levels in which the next one should be harder.
        if (s.mode != "missions") continue;
        // Compares with the last level seen for the same skill, and only inside one group, so the
        // first level of a group is not held against the end of the group before. The interval is
        // for the later rate minus the earlier one; when even its low end is above zero, the level
        // is easier beyond chance.
        auto it = previous.find(s.skill);
        if (it != previous.end() && it->second->group == s.group &&
            newcombe(it->second->won, it->second->attempts, s.won, s.attempts).low > 0) {
            // Keyed by the first skill's pair of levels, so that the skills of one pair share a line.
            std::pair<const LevelSummary*, const LevelSummary*> pair{nullptr, nullptr};
            // Another skill has other summaries for the same two levels, so the pair is looked up
            // by level names. If novice and expert both find 1-4 easier than 1-3, the second joins
            // the first one's line.
            for (const auto& p : easierOrder)
                if (p.first->levelName() == it->second->levelName() && p.second->levelName() == s.levelName()) pair = p;
            if (!pair.first) easierOrder.push_back(pair = {it->second, &s});
            easier[pair].push_back(s.skill + " (" + percent(s.winRate()) + " won against " +
                                   percent(it->second->winRate()) + ")");
        }
        // Updated for each mission level, reported or not, so that the next comparison is with the
        // neighbour.
        previous[s.skill] = &s;
    }
    for (const auto& pair : easierOrder)
        found.push_back({0.5, titled(pair.second->levelName()) + " is easier than level " + pair.first->levelName() +
                                  " for " + listed(easier[pair]) + " players"});
    // Poor aim on many levels is one finding about the players, not one a level.
    if (poorLevels.size() >= 3) {
        // One entry per skill, in the order of the map, running from its worst to its best
        // accuracy among the levels where it was poor.
        std::vector<std::string> ranges;
        for (const auto& [skill, range] : poorRange)
            ranges.push_back(skill + " " + percent(range.first) + " to " + percent(range.second));
        found.push_back({0.3, "players hit with under half of their shots on " + std::to_string(poorLevels.size()) +
                                  " levels (" + listed(poorLevels) + "): " + listed(ranges)});
    } else {
        for (const auto& line : poorLines) found.push_back({0.3, line});
    }
    if (relaxed.size() == 1)
        found.push_back({0.2, titled(relaxed.front()) + ": every attempt at every skill won with " +
                                  percent(1.0 - slowest) +
                                  " of the countdown or more to spare: its clock never presses"});
    else if (!relaxed.empty())
        found.push_back({0.2, "levels " + listed(relaxed) + ": every attempt at every skill won with " +
                                  percent(1.0 - slowest) +
                                  " of the countdown or more to spare (median times): their clocks never press"});
    // The stable sort leaves findings of equal weight in the order they were found, which follows
    // the levels.
    std::stable_sort(found.begin(), found.end(),
                     [](const Finding& a, const Finding& b) { return a.weight > b.weight; });
    std::vector<std::string> out;
    if (!failedRuns.empty()) {
        std::string seeds;
        // Names at most eight runs; the count in front still covers all of them, and dots show
        // that the list goes on.
        for (std::size_t i = 0; i < failedRuns.size() && i < 8; ++i) seeds += (i ? ", " : "") + failedRuns[i];
        out.push_back(std::to_string(failedRuns.size()) +
                      " attempt(s) crashed or timed out; seeds to replay with "
                      "`fieldstrike play --seed N`: " +
                      seeds + (failedRuns.size() > 8 ? ", ..." : ""));
    }
    // The list stops at 14 entries, the line on crashed runs included. As the heaviest come first,
    // it is the lightest that are left out.
    for (std::size_t i = 0; i < found.size() && out.size() < 14; ++i) out.push_back(found[i].text);
    return out;
}

// Builds the report of one batch. The summaries are made once and all parts are drawn from them,
// so the curve, the table and the maps agree. Records of all skills on a level share one map.
std::string playtestPage(const std::vector<PlaytestRecord>& records, const LevelMaps& maps, const ReportTitle& title) {
    const auto levels = summarize(records);
    std::string page = pageStart(title.heading) + "<h1>" + escaped(title.heading) + "</h1>\n<p class=\"about\">" +
                       escaped(title.about) + "</p>\n";
    if (records.empty()) return page + "<p>No attempt was played.</p>\n</body>\n</html>\n";
    const std::vector<std::string> all = findings(levels);
    page += "<h2>Findings</h2>\n" + findingsList(all, "Nothing stands out.");
    page += "<h2>Difficulty across the levels</h2>\n<p class=\"note\">The share of attempts won, a line per skill, "
            "with the 95% (Wilson) interval of each.</p>\n" +
            curve(levelOrder(levels), skillSeries(levels, "", false));
    page += "<h2>Level by level</h2>\n" + levelTable(levels);
    page += "<h2>The levels from above</h2>\n" + mapLegend();
    for (const std::string& name : levelOrder(levels)) {
        std::vector<const LevelSummary*> skills;
        std::vector<const PlaytestRecord*> recs;
        const LevelSummary* any = nullptr;
        // Every name comes from this same map, so at least one summary matches and any is set when
        // it is used below.
        for (const auto& [key, s] : levels)
            if (s.levelName() == name) {
                skills.push_back(&s);
                recs.insert(recs.end(), s.records.begin(), s.records.end());
                any = &s;
            }
        // Picks the findings that start with this level's title. The colon or space after it keeps
        // "level 1-1" from catching those of "level 1-10". A sentence that compares two levels
        // goes to the level it begins with, and those about many levels stay in the main list
        // only.
        std::vector<std::string> notes;
        for (const auto& f : all)
            if (f.starts_with(titled(name) + ":") || f.starts_with(titled(name) + " ")) notes.push_back(f);
        // Static because the reference below may be bound to it. Modes other than missions get
        // this empty map, on which only the attempts' own marks appear.
        static const LevelMap kNone;
        const LevelMap& map = any->mode == "missions" ? maps.level(any->level) : kNone;
        page += "<h3" + attr("data-level", name) + ">" + escaped(heading(name)) + "</h3>\n<div class=\"level\">\n" +
                levelMap(map, recs) + levelSide(skills, notes) + "</div>\n";
    }
    return page + "</body>\n</html>\n";
}

std::vector<LevelChange> changesBetween(const std::map<SummaryKey, LevelSummary>& before,
                                        const std::map<SummaryKey, LevelSummary>& after) {
    std::vector<LevelChange> out;
    // Only a level and skill found in both batches can be compared; comparePage lists the others
    // in a section of their own.
    for (const auto& [key, b] : before)
        if (auto it = after.find(key); it != after.end()) out.push_back(compareLevels(b, it->second));
    return out;
}

// The win rate and the mean time are judged separately, so one level and skill can give two
// sentences, one or none.
std::vector<std::string> changeFindings(const std::vector<LevelChange>& changes) {
    std::vector<std::string> out;
    for (const LevelChange& c : changes) {
        const std::string who = titled(c.after->levelName()) + ", " + c.after->skill + ": ";
        if (c.winInterval.excludesZero())
            out.push_back(who + "win rate " + (c.winChange > 0 ? "up" : "down") + " from " +
                          percent(c.before->winRate()) + " to " + percent(c.after->winRate()) + " (" +
                          points(c.winChange) + " points, 95% interval " + points(c.winInterval.low) + " to " +
                          points(c.winInterval.high) + ")");
        // The interval may be unknown, with too few attempts for one, so that is asked before its
        // bounds are used.
        if (c.timeIntervalKnown && c.timeInterval.excludesZero())
            out.push_back(who + "mean time " + (c.timeChange > 0 ? "up" : "down") + " from " +
                          seconds(c.before->meanTime()) + " to " + seconds(c.after->meanTime()) + " (95% interval " +
                          fixed(c.timeInterval.low) + " to " + fixed(c.timeInterval.high) + " s)");
    }
    return out;
}

// Both batches are summarized on their own and matched by key. The order of the arguments sets the
// sign: changes are after minus before, so a positive win change means the later batch won more.
std::string comparePage(const std::vector<PlaytestRecord>& before, const std::vector<PlaytestRecord>& after,
                        const std::string& beforeName, const std::string& afterName) {
    const auto old = summarize(before), now = summarize(after);
    const std::vector<LevelChange> changes = changesBetween(old, now);
    const std::string heading = "Playtest compared: " + afterName + " against " + beforeName;
    std::string page = pageStart(heading) + "<h1>" + escaped(heading) +
                       "</h1>\n<p class=\"about\">Before: " + escaped(beforeName) + ", " +
                       escaped(describeBatch(before)) + ".<br>After: " + escaped(afterName) + ", " +
                       escaped(describeBatch(after)) + ".</p>\n";
    page += "<h2>Changes larger than chance</h2>\n" +
            findingsList(changeFindings(changes), "No level at any skill changed by more than chance: every 95% "
                                                  "interval of a change holds zero.");
    // Both batches' curves on one chart: before dashed, after solid.
    std::vector<std::string> names = levelOrder(old);
    // Takes the levels of the earlier batch first and appends those only the later one has, so
    // that both sets of points find a place on the shared axis.
    for (const auto& n : levelOrder(now))
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    // The same skill has the same colour in both batches; the dashes and the suffix in the legend
    // tell them apart.
    std::vector<Series> series = skillSeries(old, " before", true);
    for (auto& s : skillSeries(now, " after", false)) series.push_back(std::move(s));
    page += "<h2>Difficulty across the levels</h2>\n" + curve(names, series);
    page += "<h2>Level by level</h2>\n<p class=\"note\">Changes are after minus before; the interval is 95% "
            "(Newcombe's for the win rate, a normal one for the mean time). A shaded cell's interval leaves out "
            "zero: a change larger than chance.</p>\n";
    page += "<table class=\"changes\">\n<tr><th>level</th><th>skill</th><th>won before</th><th>won after</th>"
            "<th>change of win rate (points)</th><th>mean time before</th><th>mean time after</th>"
            "<th>change of mean time</th></tr>\n";
    std::string lastLevel;
    for (const LevelChange& c : changes) {
        const bool first = c.after->levelName() != lastLevel;
        lastLevel = c.after->levelName();
        // Uses the same tests as changeFindings, so a shaded cell and a sentence in the list above
        // always go together.
        const bool winMarked = c.winInterval.excludesZero();
        const bool timeMarked = c.timeIntervalKnown && c.timeInterval.excludesZero();
        page += "<tr class=\"change" + std::string(first ? " first" : "") + "\"" + attr("data-level", lastLevel) +
                attr("data-skill", c.after->skill) + attr("data-win-change", c.winChange) +
                attr("data-win-low", c.winInterval.low) + attr("data-win-high", c.winInterval.high) +
                attr("data-win-marked", winMarked ? "yes" : "no") + attr("data-time-change", c.timeChange) +
                attr("data-time-marked", timeMarked ? "yes" : "no") + ">";
        // The change of time is shown even without an interval; the note in brackets then stands
        // where the interval would be, and the cell is never shaded.
        page += "<td class=\"name\">" + (first ? escaped(lastLevel) : std::string()) + "</td><td class=\"skill\">" +
                escaped(c.after->skill) + "</td><td>" + std::to_string(c.before->won) + " of " +
                std::to_string(c.before->attempts) + " (" + percent(c.before->winRate()) + ")</td><td>" +
                std::to_string(c.after->won) + " of " + std::to_string(c.after->attempts) + " (" +
                percent(c.after->winRate()) + ")</td><td" + (winMarked ? " class=\"marked\"" : "") + ">" +
                points(c.winChange) + " (" + points(c.winInterval.low) + " to " + points(c.winInterval.high) +
                ")</td><td>" + seconds(c.before->meanTime()) + "</td><td>" + seconds(c.after->meanTime()) + "</td><td" +
                (timeMarked ? " class=\"marked\"" : "") + ">" + (c.timeChange >= 0 ? "+" : "") + fixed(c.timeChange) +
                " s" +
                (c.timeIntervalKnown ? " (" + fixed(c.timeInterval.low) + " to " + fixed(c.timeInterval.high) + ")"
                                     : std::string(" (too few attempts)")) +
                "</td></tr>\n";
    }
    page += "</table>\n";
    std::vector<std::string> alone;
    // The key holds level and skill together, so a level played in both batches is still listed
    // for a skill that only one of them has.
    for (const auto& [key, s] : old)
        if (!now.count(key)) alone.push_back(titled(s.levelName()) + " at " + s.skill + " is only in " + beforeName);
    for (const auto& [key, s] : now)
        if (!old.count(key)) alone.push_back(titled(s.levelName()) + " at " + s.skill + " is only in " + afterName);
    if (!alone.empty()) page += "<h2>Not in both</h2>\n" + findingsList(alone, "");
    return page + "</body>\n</html>\n";
}

// Replaces a file that is already there. Returns an empty string on success, otherwise the message
// to show.
std::string writePage(const std::filesystem::path& file, const std::string& page) {
    std::ofstream f(file, std::ios::out | std::ios::trunc);
    f << page;
    // Closed before the test, because buffered text may reach the disk only now and a full disk
    // would show up here. Left to the destructor, that failure would go unnoticed.
    f.close();
    if (!f) return "cannot write " + file.string();
    return {};
}
