/*
 * Prints the run's progress as the campaign reports it through the two listener calls. Both return
 * at once when there is no stream, which is what lets stamp write through `out_` unchecked. The
 * line on the bot's starting choice appears at most once, at the first scene load where that
 * choice is known.
 */
#include "PlayTranscript.hpp"

#include <cstdio>

#include "platform/Engine.hpp"

namespace {

std::string fixed1(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

} // namespace

void PlayTranscript::stamp(platform::Engine& engine) {
    char text[32];
    // Unscaled time keeps running while the game clock is stopped. The width of 8 keeps the lines
    // aligned: 41.2 is padded with four spaces.
    std::snprintf(text, sizeof text, "[%8.1f s] ", engine.clock().unscaledTime());
    *out_ << text;
}

void PlayTranscript::sceneLoaded(platform::Engine& engine, const bot::Bot& bot) {
    if (!out_) return;
    // Where the bot chose to start, once it has read the level screen.
    if (!choiceShown_ && !bot.choice().empty()) {
        choiceShown_ = true;
        stamp(engine);
        *out_ << bot.choice() << "\n";
    }
    stamp(engine);
    *out_ << engine.scene().name();
    // Other scenes are printed by name alone.
    if (engine.scene().name() == "GamePlay")
        *out_ << ": " << (bot.plan().mode == bot::PlayMode::Missions ? "level " : "") << bot.heading();
    *out_ << "\n";
}

std::string PlayTranscript::describe(const bot::LevelResult& r) {
    std::string line = (r.group > 0 ? "level " : "") + r.name() + (r.attempt > 1 ? " (retry)" : "") +
                       (r.won ? (r.group == bot::LevelResult::kFreePlay ? " held out" : " won") : " lost");
    // The cause is given whole here, whereas the report cuts it at the first comma.
    if (!r.won && !r.cause.empty()) line += " (" + r.cause + ")";
    line += ": " + std::to_string(r.kills) + (r.kills == 1 ? " kill" : " kills") + ", score " +
            std::to_string(r.score) + ", " + fixed1(r.timeUsed) +
            (r.timeLimit > 0.0 ? " s of " + fixed1(r.timeLimit) + " s (" : " s (") + std::to_string(r.shots) +
            (r.shots == 1 ? " shot, " : " shots, ") + std::to_string(r.hits) + (r.hits == 1 ? " hit)" : " hits)");
    return line;
}

void PlayTranscript::levelPlayed(platform::Engine& engine, const bot::LevelResult& result) {
    if (!out_) return;
    stamp(engine);
    *out_ << describe(result) << "\n";
}
