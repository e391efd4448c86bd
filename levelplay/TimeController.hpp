#pragma once
// The level's time limit: counts it down on game time, shows minutes and seconds, and when it
// runs out shows the time's-up message and has the level fail five seconds later.

#include <string>
#include <vector>

#include "platform/Platform.hpp"
#include "platform/ui/UIText.hpp"

namespace game {

class TimeController : public platform::LogicComponent {
    FS_COMPONENT(TimeController)
  public:
    static bool isTimeOver; // time's up was handled; the failure is scheduled once per arming

    platform::Ref<platform::UIText> timecounterText;
    platform::Ref<platform::UIText> TimeUptext; // its parent is the time's-up panel
    std::vector<int> timeToCompleteLevels;      // seconds, one per level remainder
    float timeToCompleteLevel = 0.0f;           // remaining seconds
    int remainder = 0;

    void describe(platform::FieldVisitor& v) override;
    void onBegin() override;
    void onTick() override;

    void starton_failtime();

    // "0" + minutes + ":" + two-digit seconds, from a remaining time.
    static std::string display(float remaining);

  private:
    // What the counter shows; its text is made again only when this changes.
    struct Shown {
        long long minutes = -1;
        int seconds = 0;
        bool operator==(const Shown&) const = default;
    };
    static Shown shown(float remaining);
    static std::string format(Shown s);
    Shown shown_;
};

} // namespace game
