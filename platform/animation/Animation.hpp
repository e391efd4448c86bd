#pragma once
// Legacy animation: named clips played, cross-faded or queued on an object, each with its own
// playback speed. Headless a clip is a length of time (clipLength, scaled by its speed) that
// advances with game time; each state counts how often it was started, for tests. A clip with
// keys (see AnimationKeys) moves its object while it plays and lasts until its last key.
//
//   play(name)          that clip plays (from the start unless it already plays); the others stop
//   crossFade(name, s)  that clip fades in over s game seconds while the others fade out
//   playQueued(name)    that clip starts once every clip playing now has finished
// A name the component has no clip for is logged and changes nothing.

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationKeys.hpp"
#include "platform/core/LogicComponent.hpp"

namespace platform {

class Animation final : public LogicComponent {
    FS_COMPONENT(Animation)
  public:
    // Room for a few clips' states made with the component, so that they sit beside it in memory.
    Animation() { states_.reserve(kStatesNearby); }
    std::vector<std::string> clips;
    bool playAutomatically = true; // the first clip plays when the component comes on
    float clipLength = 1.0f;       // seconds, every clip
    bool loop = false;             // clips wrap instead of ending
    AnimationKeys keys;            // the clips that move the object

    // One clip's state. Scenarios read the list as the runtime field "states".
    struct State {
        static constexpr const char* kRecordName = "AnimationState";
        std::string name;
        float speed = 1.0f;
        float time = 0.0f;     // seconds into the clip
        float weight = 0.0f;   // 0..1
        float fadeRate = 0.0f; // weight per second: > 0 fading in, < 0 fading out
        bool playing = false;
        bool queued = false;
        int starts = 0; // times it was started by play, crossFade or a queue

        void describe(FieldVisitor& v) {
            v.runtime("name", name, "Clip name");
            v.runtime("speed", speed, "Playback speed");
            v.runtime("playing", playing, "The clip plays now");
            v.runtime("starts", starts, "Times the clip was started");
        }
    };

    void describe(FieldVisitor& v) override;
    void onCreated() override;
    void onActivated() override;
    void onTick() override;

    void play(std::string_view name);
    void crossFade(std::string_view name, float fadeSeconds = 0.3f);
    void playQueued(std::string_view name);
    void stop();
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;

    // The playback speed of one clip's state; unknown names are logged (speed() then gives 0).
    void setSpeed(std::string_view name, float speed);
    float speed(std::string_view name) const;

    // The state of that clip, or null.
    const State* state(std::string_view name) const;
    const std::vector<State>& states() const { return states_; }
    // How often that clip was started.
    int playCount(std::string_view name) const;
    // The clip started last ("" before any).
    const std::string& current() const { return current_; }

  private:
    State* find(std::string_view name, const char* what);
    void start(State& s);
    // One state a clip, made again when the clips changed; asked before every play and cross-fade.
    void buildStates() {
        if (states_.size() != clips.size()) makeStates();
    }
    void makeStates();
    float lengthOf(const State& s) const;
    // Puts the object where that clip's keys say it is at the state's time.
    void pose(const State& s);

    static constexpr std::size_t kStatesNearby = 4;
    std::vector<State> states_;
    std::string current_;
};

} // namespace platform
