/*
 * Runs the bot's turn in the page: a call either rests or has the campaign code decide from the
 * last view, and new results become transcript text that gathers in a stream until it is taken.
 */
#include "web/WebBot.hpp"

#include "platform/Engine.hpp"

namespace web {

bool WebBot::decide(platform::Engine& engine, const view::View& sight) {
    if (done_) return false;
    // A look every few frames, as `play` takes them; the hands rest between.
    if (frames_++ % botrun::Campaign::kGlanceFrames != 0) return true;
    botrun::Campaign::decide(engine, sight, botrun::Campaign::kGlanceFrames * botrun::Campaign::kStep, bot_, driver_,
                             hands_);
    // reported_ lasts between calls, so each result is reported once, the last one ahead of the
    // closing line.
    for (; reported_ < bot_.results().size(); ++reported_) transcript_.levelPlayed(engine, bot_.results()[reported_]);
    if (bot_.finished()) {
        done_ = true;
        lines_ << "the bot is done" << (bot_.note().empty() ? "" : ": " + bot_.note()) << "\n";
        return false;
    }
    return true;
}

std::string WebBot::takeLines() {
    std::string text = lines_.str();
    lines_.str({});
    return text;
}

} // namespace web
