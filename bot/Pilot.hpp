#pragma once
// The bot in the air, flying from the cockpit view: it turns and pitches to bring the nearest
// enemy plane it sees to the middle of the screen, and holds the trigger while that plane sits
// under the nose and looks near enough to hit. With none in sight it turns to look for one.
//
// The air battle has no on-screen flight controls yet, so the pilot still pushes the plane's
// named axes ("Horizontal" to turn, "Vertical" to pitch) and holds "Fire1"; the kills are read off
// the HUD's counter.

#include <string>

#include "bot/Hands.hpp"
#include "bot/Skill.hpp"
#include "view/View.hpp"

namespace bot {

class Pilot {
  public:
    explicit Pilot(Skill skill) : skill_(skill) {}

    // A new sortie.
    void begin();
    // One frame of flying; `now` is the run's real time in seconds.
    void act(const view::View& v, double now, Hands& out);
    // Stick centred, trigger let go.
    void release(Hands& out);

    // Bursts it fired, those that brought a plane down, the planes it downed (the HUD's count).
    int shots() const { return shots_; }
    int hits() const { return hits_; }
    int downs() const { return downs_; }

  private:
    void setStick(const char* name, float value, float& last, Hands& out);
    void trigger(bool fire, Hands& out);

    Skill skill_;
    float turn_ = 0.0f, pitch_ = 0.0f;
    bool firing_ = false;
    double sawAt_ = -1.0; // when the plane it is after came into sight
    int killsShown_ = -1;
    int shots_ = 0;
    int hits_ = 0;
    int downs_ = 0;
};

} // namespace bot
