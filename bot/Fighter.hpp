#pragma once
// The bot on foot in a level, once play has begun. What it knows is what the view shows and what
// it remembers: the enemies it saw (where they were, by its own reckoning of how far it has
// turned), the goal markers it saw, how far a drag of its thumb turns the view. Its hands are
// two thumbs: the left on the move stick, the right on the aim pad or tapping the shoot and zoom
// zones. Its skill limits how fast it reacts, turns and settles its aim.
//
// It looks for enemies it cannot see (turns back to where it last saw one, sweeps around, walks
// on toward a goal marker it saw) and says why it gave up when it runs out of ideas.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "bot/Hands.hpp"
#include "bot/Skill.hpp"
#include "bot/Thumb.hpp"
#include "view/View.hpp"

namespace bot {

class Fighter {
  public:
    Fighter(Skill skill, std::uint32_t seed);

    // A new attempt at a level: what it saw there is forgotten, what it learned is kept.
    void begin();
    // One frame of play; `now` is the run's real time in seconds.
    void act(const view::View& v, double now, Hands& out);
    // Hands off the screen.
    void release(Hands& out);

    // Shots it took in this attempt, and those it saw strike (blood about the crosshair, the one
    // it shot at gone, or the HUD's counter dropping).
    int shots() const { return shots_; }
    int hits() const { return hits_; }
    // Why it stopped looking, if it did ("nothing in sight after a full turn and a walk").
    const std::string& gaveUp() const { return gaveUp_; }

  private:
    // Something it saw, by bearing: degrees of turn from where it faced when the level began.
    struct Contact {
        int id = 0;
        float yaw = 0.0f, pitch = 0.0f;
        float distance = 0.0f;
        double firstSeen = 0.0, lastSeen = 0.0;
        double noticedAt = 0.0; // seen long enough to act on
        bool visible = false;
        bool running = false;
        glm::vec2 drift{0.0f}; // across the view, degrees a second
        int misses = 0;        // shots at it that did nothing it could see
        glm::vec2 screen{0.0f};
        float width = 0.0f, height = 0.0f; // on screen, pixels
    };
    // The on-screen controls where it last saw them drawn; an empty rectangle: not seen.
    struct Controls {
        view::ScreenRect move, aim, shoot, zoom;
    };
    enum class Right { Free, Aiming, Reaching, Tapping };

    void findControls(const view::View& v);
    void reckonTurn(const view::View& v);
    void see(const view::View& v, double now);
    Contact* chooseTarget(double now);
    Contact* contact(int id);
    void readCounter(const view::View& v, double now);
    void struck(double now);
    void aimAt(const view::View& v, Contact& target, double now, Hands& out);
    void drag(const view::View& v, glm::vec2 screenShift, double now, Hands& out);
    void turnToward(const view::View& v, float yaw, float pitch, double now, Hands& out);
    void search(const view::View& v, double now, Hands& out);
    void walk(glm::vec2 stick, Hands& out);
    void tapZone(const view::ScreenRect& zone, bool shot, double now, Hands& out);
    void watchShot(const view::View& v, double now);
    int bloodNearCrosshair(const view::View& v) const;
    bool goalInSight(const view::View& v, glm::vec2& at, float& distance);
    bool slopeAhead(const view::View& v, float& yaw);
    void keepOnSlope(const view::View& v);
    float pixelsPerDegree(const view::View& v) const;
    glm::vec2 bearingOf(const view::View& v, glm::vec2 screen) const;

    Skill skill_;
    Dice dice_;
    Thumb left_{2};
    Thumb right_{3};
    Right rightDoes_ = Right::Free;
    double rightReadyAt_ = 0.0;
    glm::vec2 tapAt_{0.0f};
    bool tapIsShot_ = false;
    Controls controls_;

    // How it reckons it faces, and what its thumb did in the last frame.
    float yaw_ = 0.0f, pitch_ = 0.0f;
    glm::vec2 lastDrag_{0.0f};
    // Degrees the view turns for a pixel dragged, learned by watching still things move.
    glm::vec2 gain_{0.25f, 0.25f};
    struct Still {
        glm::vec2 centre;
        float distance;
    };
    std::vector<Still> stills_, stillsNow_;
    float lastFieldOfView_ = 0.0f;

    std::vector<Contact> contacts_;
    int nextId_ = 1;
    int target_ = 0; // the contact it is after, by id (0: none)
    double onTargetSince_ = -1.0;
    glm::vec2 wander_{0.0f};
    double lastAct_ = -1.0;
    double dt_ = 1.0 / 60.0; // since its last look

    // The rifle's rhythm as a player learns it by ear: a shot, the bolt, a reload after five.
    double nextShotAt_ = 0.0;
    int roundsLeft_ = 5;
    // The shot it is watching: when, at whom, what it looked like then.
    double shotAt_ = -1.0;
    int shotTarget_ = 0;
    bool shotStruck_ = false;
    int bloodBefore_ = 0;
    // Kills too close after one the counter took may not count: what it learned of that.
    int counterLast_ = -1;
    double lastCounted_ = -1e9;
    double confirmPause_ = 0.0;
    double hitAwaitingCount_ = -1.0; // when a hit was seen that the counter has not shown yet

    // Looking for what it cannot see.
    double lastSawSomething_ = 0.0;
    float sweptDegrees_ = 0.0f;
    double walkUntil_ = -1.0;
    int searches_ = 0;
    bool haveGoal_ = false;
    float goalYaw_ = 0.0f, goalPitch_ = 0.0f;
    glm::vec3 goalColour_{0.0f};
    std::vector<glm::vec3> reachedFlags_; // flags it has been to, by colour
    bool climbing_ = false;
    double reachedAt_ = -1e9; // when it last got to a flag
    float climbYaw_ = 0.0f;
    glm::vec3 slopeColour_{0.0f};
    float goalDistance_ = 0.0f;
    double goalSeenAt_ = -1e9;
    float bestGoalDistance_ = 1e9f;
    double progressCheckAt_ = 0.0;
    double sidestepUntil_ = -1.0;
    float sidestep_ = 1.0f;
    glm::vec2 stick_{0.0f};

    int shots_ = 0;
    int hits_ = 0;
    std::string gaveUp_;
    double begunAt_ = -1.0;
};

} // namespace bot
