#pragma once
// The bot in the air, flying from the cockpit view with the air battle's on-screen controls, the
// way a phone player flies it: the left thumb holds the flight stick (found by its picture) and
// pushes it toward the nearest enemy plane it sees, to bring that plane to the middle of the
// screen; the right thumb holds the fire button while the plane sits under the nose and looks
// near enough to hit, and pushes the throttle up to close in on one still far off. With none in
// sight it banks hard round the way it last saw one go. The kills are read off the HUD's counter.
//
// It flies within its skill: a reaction before the first move toward a plane newly in sight, an
// aim that wanders by its skill's figure (more for a farther plane) and settles while held on
// target, a thumb that slides no faster than its top speed, a tap time to go from throttle to
// fire, and now and then a burst fired before the plane is under the nose.

#include <cstdint>

#include <glm/vec2.hpp>

#include "bot/Hands.hpp"
#include "bot/Skill.hpp"
#include "bot/Thumb.hpp"
#include "view/View.hpp"

namespace bot {

class Pilot {
  public:
    Pilot(Skill skill, std::uint32_t seed) : skill_(skill), dice_(seed) {}

    // A new sortie.
    void begin();
    // One frame of flying; `now` is the run's real time in seconds.
    void act(const view::View& v, double now, Hands& out);
    // Both thumbs off the screen.
    void release(Hands& out);

    // Bursts it fired, those that brought a plane down, the planes it downed (the HUD's count).
    int shots() const { return shots_; }
    int hits() const { return hits_; }
    int downs() const { return downs_; }

  private:
    // Where the right thumb is, or is on its way to.
    enum class Right { Off, Throttle, Fire };
    struct Controls {
        view::ScreenRect stick, throttle, fire;
    };

    void readKills(const view::View& v);
    void findControls(const view::View& v);
    // Moves the stick thumb toward `deflection` (-1..1 each way), no faster than the thumb goes.
    void steer(glm::vec2 deflection, Hands& out);
    // Sends the right thumb where it is wanted: `fire` on the fire button, else `closeIn` the
    // throttle pushed up, else off the screen.
    void rightHand(bool fire, bool closeIn, Hands& out);
    glm::vec2 scatter();

    Skill skill_;
    Dice dice_;
    Controls controls_;
    Thumb left_{2};
    Thumb right_{3};
    Right rightOn_ = Right::Off;
    Right rightGoing_ = Right::Off;
    double now_ = 0.0, dt_ = 0.0;
    double rightReadyAt_ = 0.0;
    double sawAt_ = -1.0;         // when a plane came into sight after none
    double reactAfter_ = 0.0;     // the reaction drawn for it
    double onTargetSince_ = -1.0; // when the plane came under the nose
    bool judged_ = false;         // the chance of firing too soon was rolled for this approach
    bool firesEarly_ = false;
    float lastSeenX_ = 1.0f; // where across the screen it last saw a plane, -1..1
    glm::vec2 wander_{0.0f}; // where it believes the plane is, off where it is drawn, pixels
    int killsShown_ = -1;
    int shots_ = 0;
    int hits_ = 0;
    int downs_ = 0;
};

} // namespace bot
