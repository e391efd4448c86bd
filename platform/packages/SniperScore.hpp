#pragma once
// The sniper rig's score keeper: adds up the points of the kills and shows the total and the last
// shot's distance on its label.

#include <string>

#include "platform/core/LogicComponent.hpp"
#include "platform/ui/UIText.hpp"

namespace platform {

class SniperScore : public LogicComponent {
    FS_COMPONENT(SniperScore)
  public:
    Ref<UIText> label; // optional

    void describe(FieldVisitor& v) override;
    void onBegin() override;

    void addScore(int points, float distance);
    int score() const { return score_; }
    int kills() const { return kills_; }

  private:
    void show();

    int score_ = 0;
    int kills_ = 0;
    float lastDistance_ = 0.0f;
};

} // namespace platform
