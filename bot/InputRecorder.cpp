/*
 * Turns each frame's input into JSON steps in one array. Frames with no input are only counted,
 * and the count goes in as a single frames step ahead of whatever comes next, so the array keeps
 * the order in which things happened.
 */
#include "bot/InputRecorder.hpp"

#include "platform/data/Decimal.hpp"

namespace bot {

namespace {

const char* phaseName(platform::TouchPhase p) {
    switch (p) {
    case platform::TouchPhase::Began:
        return "Began";
    case platform::TouchPhase::Moved:
        return "Moved";
    case platform::TouchPhase::Stationary:
        return "Stationary";
    case platform::TouchPhase::Ended:
        return "Ended";
    case platform::TouchPhase::Canceled:
        return "Canceled";
    }
    return "Canceled";
}

// A float as the shortest decimal that reads back as the same float: 0.1, not 0.10000000149011612.
double decimal(float value) { return platform::decimalValue(value); }

nlohmann::json holds(const std::vector<HoldChange>& changes) {
    nlohmann::json o = nlohmann::json::object();
    // Keyed by name, so of two changes to one name in a frame the later one stands.
    for (const HoldChange& c : changes) o[c.name] = c.held ? "down" : "up";
    return o;
}

} // namespace

void InputRecorder::step(nlohmann::json s) {
    flushIdle();
    steps_.push_back(std::move(s));
}

void InputRecorder::flushIdle() {
    if (idle_ > 0) steps_.push_back({{"frames", idle_}});
    idle_ = 0;
}

void InputRecorder::frame(const FrameInput& in) {
    const bool changes = !in.axes.empty() || !in.buttons.empty() || !in.keys.empty();
    // The counted frames came before this input; written after it, they would make the input
    // replay too early.
    if (changes || !in.press.empty() || in.touching()) flushIdle();
    if (!in.axes.empty()) {
        nlohmann::json o = nlohmann::json::object();
        for (const AxisChange& a : in.axes) o[a.name] = decimal(a.value);
        steps_.push_back({{"axis", o}});
    }
    if (!in.buttons.empty()) steps_.push_back({{"button", holds(in.buttons)}});
    if (!in.keys.empty()) steps_.push_back({{"key", holds(in.keys)}});
    // A press takes the place of the frame's touches: with both present, only the press is
    // written.
    if (!in.press.empty()) {
        steps_.push_back({{"press", in.press}});
    } else if (in.touching()) {
        nlohmann::json list = nlohmann::json::array();
        for (const platform::Touch& t : in.touches)
            list.push_back({{"id", t.id},
                            {"x", decimal(t.position.x)},
                            {"y", decimal(t.position.y)},
                            {"phase", phaseName(t.phase)}});
        steps_.push_back({{"touch", list}});
    } else {
        // A frame that only changed an axis, button or key is counted here too. Two idle frames,
        // one with an axis change and one more idle give frames 2, axis, frames 2.
        ++idle_;
    }
}

void InputRecorder::adArrived() { step({{"ads", {{"rewarded", true}}}}); }

// Calling this in the middle of an idle run splits the run into two frames steps.
const nlohmann::json& InputRecorder::steps() {
    flushIdle();
    return steps_;
}

} // namespace bot
