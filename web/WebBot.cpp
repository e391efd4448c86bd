#include "web/WebBot.hpp"

#include "platform/Engine.hpp"

namespace web {

bool WebBot::decide(platform::Engine& engine, [[maybe_unused]] const view::View& sight) {
    if (done_) return false;
    input_.clear();
    bot_.decide(engine, input_);
    for (; reported_ < bot_.results().size(); ++reported_) transcript_.levelPlayed(engine, bot_.results()[reported_]);
    if (bot_.finished()) {
        done_ = true;
        lines_ << "the bot is done" << (bot_.note().empty() ? "" : ": " + bot_.note()) << "\n";
        return false;
    }
    if (std::string e = driver_.apply(engine, input_); !e.empty()) {
        done_ = true;
        lines_ << "the bot's input went wrong: " << e << "\n";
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
