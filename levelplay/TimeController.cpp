#include "levelplay/TimeController.hpp"

#include <cmath>
#include <string>

#include "frontend/GlobalScripts.hpp"
#include "levelplay/GameManager1.hpp"

namespace game {

bool TimeController::isTimeOver = false;

void TimeController::describe(platform::FieldVisitor& v) {
    v.required("timecounterText", timecounterText, "Label for the time left");
    v.required("TimeUptext", TimeUptext, "Time's-up message");
    v.required("timeToCompleteLevels", timeToCompleteLevels, "Seconds allowed for each level");
    v.runtime("timeToCompleteLevel", timeToCompleteLevel, "Seconds left");
    v.runtime("remainder", remainder, "The level within its group, 0 to 9");
}

void TimeController::onBegin() {
    remainder = GlobalScripts::CurrLevelIndex % 10;
    if (remainder >= 0 && remainder < static_cast<int>(timeToCompleteLevels.size())) {
        timeToCompleteLevel = static_cast<float>(timeToCompleteLevels[static_cast<std::size_t>(remainder)]);
    } else {
        log("TimeController: timeToCompleteLevels has no limit for level " + std::to_string(remainder));
        timeToCompleteLevel = 0.0f;
    }
    isTimeOver = false;
}

TimeController::Shown TimeController::shown(float t) {
    // Truncated toward zero, the sign following the time. Worked in double: a limit near the
    // top of the int range turns into a float just past it, which a cast to int cannot hold.
    const double whole = std::trunc(static_cast<double>(t));
    return {static_cast<long long>(std::fabs(static_cast<double>(t / 60.0f))),
            static_cast<int>(std::fmod(whole, 60.0))};
}

std::string TimeController::format(Shown s) {
    std::string text = "0" + std::to_string(s.minutes) + ":";
    if (s.seconds <= 9) text += "0";
    return text + std::to_string(s.seconds);
}

std::string TimeController::display(float t) { return format(shown(t)); }

void TimeController::onTick() {
    // The display shows the time as it was before this tick's decrement.
    const float t = timeToCompleteLevel;
    if (t >= 0.0f) timeToCompleteLevel = t - clock().deltaTime();
    if (timeToCompleteLevel < 0.0f && !isTimeOver) {
        if (platform::SceneObject* panel = TimeUptext->object().parent())
            panel->setActive(true);
        else
            log("TimeController: the time's-up label has no panel around it to show");
        TimeUptext->text = "Time's Up You Are Late ";
        if (GameManager1* manager = GameManager1::instance.get())
            manager->OnFailAfter(5.0f);
        else
            log("TimeController: the level scene has no GameManager1 to fail the level");
        isTimeOver = true;
    }
    // A second passes sixty frames or so: the text is made once for it.
    const Shown now = shown(t);
    if (now == shown_ && timecounterText) return;
    timecounterText->text = format(now);
    shown_ = now;
}

void TimeController::starton_failtime() {
    timeToCompleteLevel = 10.0f;
    isTimeOver = false;
}

} // namespace game

using game::TimeController;
using platform::op;
FS_REGISTER_COMPONENT(TimeController,
                      "The level's time limit: counts down and fails the level five seconds after it runs out",
                      op<&TimeController::starton_failtime>(
                          "starton_failtime", "Restarts the countdown at ten seconds, allowing one more time's up"))
FS_REGISTER_STATIC(TimeController, isTimeOver)
