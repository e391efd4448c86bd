/*
 * Plays named clips by keeping one State per name and moving the object along that clip's keys.
 * play, crossFade and playQueued choose what runs; onTick then advances time and weight, poses the
 * object, ends finished clips and starts queued ones once nothing plays. A clip without keys only
 * runs a timer of clipLength seconds. Weights rise and fall during a cross-fade but do not scale
 * the pose, so of two clips moving the object the later in `clips` sets it last.
 */
#include "platform/animation/Animation.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.hpp"
#include "platform/time/GameClock.hpp"

namespace platform {

void Animation::describe(FieldVisitor& v) {
    v.scene("clips", clips, "Names of the clips it can play");
    v.scene("playAutomatically", playAutomatically, "Play the first clip when the scene starts");
    v.scene("clipLength", clipLength, "Seconds a clip lasts when it has no keys");
    v.scene("loop", loop, "Clips start again when they end");
    v.scene("keys", keys, "Position and rotation keys of the clips that move the object");
    v.runtime("current", current_, "Clip playing now");
    v.runtime("states", states_, "Each clip's speed, whether it plays and how often it started");
}

// Times, weights and start counts are lost too, and pointers returned by find become invalid.
void Animation::makeStates() {
    states_.clear();
    states_.reserve(clips.size());
    for (const auto& name : clips) states_.push_back(State{name});
}

void Animation::onCreated() {
    buildStates();
    for (const auto& track : keys.tracks)
        if (!state(track.clip))
            log(object().path() + ": Animation has keys for \"" + track.clip + "\" but no such clip; they never play");
}

float Animation::lengthOf(const State& s) const {
    const AnimationKeys::Track* track = keys.find(s.name);
    return track ? track->length() : clipLength;
}

void Animation::pose(const State& s) {
    const AnimationKeys::Track* track = keys.find(s.name);
    if (!track || !attached()) return;
    // A negative speed can bring the time below 0; clamping then holds the object on the first
    // key.
    const float t = std::clamp(s.time, 0.0f, track->length());
    if (auto p = track->positionAt(t)) object().setLocalPosition(*p);
    if (auto r = track->rotationAt(t)) object().setLocalRotation(*r);
}

void Animation::onActivated() {
    if (playAutomatically && !clips.empty() && !isPlaying()) play(clips.front());
}

// `what` ends the logged sentence, as in: no clip "run" to play. state() is the silent lookup.
Animation::State* Animation::find(std::string_view name, const char* what) {
    buildStates();
    for (auto& s : states_)
        if (s.name == name) return &s;
    if (attached()) log(object().path() + ": Animation has no clip \"" + std::string(name) + "\" to " + what);
    return nullptr;
}

const Animation::State* Animation::state(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// Weight and fadeRate are left to the caller. The pose is set at once, so the object does not wait
// for the next tick to move.
void Animation::start(State& s) {
    s.time = 0.0f;
    s.playing = true;
    s.queued = false;
    ++s.starts;
    current_ = s.name;
    pose(s);
}

void Animation::play(std::string_view name) {
    State* target = find(name, "play");
    if (!target) return;
    for (auto& s : states_)
        if (&s != target) s.playing = s.queued = false;
    // A clip already playing keeps its time and start count, so calling play every frame does not
    // restart it.
    if (!target->playing) start(*target);
    target->weight = 1.0f;
    target->fadeRate = 0.0f;
}

void Animation::crossFade(std::string_view name, float fadeSeconds) {
    State* target = find(name, "cross-fade to");
    if (!target) return;
    // Weight per second: a fade of 0.25 s gives 4, so a tick of 0.05 s moves the weight by 0.2.
    const float rate = fadeSeconds > 0.0f ? 1.0f / fadeSeconds : 0.0f;
    for (auto& s : states_) {
        if (&s == target || !s.playing) continue;
        if (rate == 0.0f)
            s.playing = false;
        else
            s.fadeRate = -rate;
    }
    // Called every frame while a unit runs: a clip already fading in or playing carries on.
    if (!target->playing) {
        start(*target);
        target->weight = rate == 0.0f ? 1.0f : 0.0f;
    }
    // A target caught fading out at 0.4 turns round and climbs from 0.4.
    if (target->weight < 1.0f) target->fadeRate = rate == 0.0f ? 0.0f : rate;
    if (rate == 0.0f) target->weight = 1.0f;
}

void Animation::playQueued(std::string_view name) {
    State* target = find(name, "queue");
    if (!target) return;
    if (!isPlaying()) {
        start(*target);
        target->weight = 1.0f;
        target->fadeRate = 0.0f;
        return;
    }
    // With `loop` on, a playing clip does not end at its length, so the queued one goes on
    // waiting.
    target->queued = true;
}

void Animation::stop() {
    // The queue is cleared as well, or the next onTick would find nothing playing and start the
    // queued clips.
    for (auto& s : states_) s.playing = s.queued = false;
}

bool Animation::isPlaying(std::string_view name) const {
    const State* s = state(name);
    return s && s->playing;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.playing; });
}

void Animation::setSpeed(std::string_view name, float speed) {
    if (State* s = find(name, "set the speed of")) s->speed = speed;
}

float Animation::speed(std::string_view name) const {
    const State* s = state(name);
    return s ? s->speed : 0.0f;
}

int Animation::playCount(std::string_view name) const {
    const State* s = state(name);
    return s ? s->starts : 0;
}

void Animation::onTick() {
    const float dt = clock().deltaTime();
    bool anyPlaying = false;
    for (auto& s : states_) {
        if (!s.playing) continue;
        s.time += dt * s.speed;
        if (s.fadeRate != 0.0f) {
            s.weight = std::clamp(s.weight + s.fadeRate * dt, 0.0f, 1.0f);
            // Exact comparison works here because clamp returns the bounds themselves.
            if (s.weight == 1.0f && s.fadeRate > 0.0f) s.fadeRate = 0.0f;
            if (s.weight == 0.0f && s.fadeRate < 0.0f) {
                s.playing = false;
                s.fadeRate = 0.0f;
            }
        }
        const float length = lengthOf(s);
        // fabs lets a clip with negative speed reach its end too. With length 1 and `loop` on, a
        // time of 1.1 wraps to 0.1; length 0 is kept away from fmod, which would give NaN.
        if (s.playing && std::fabs(s.time) >= length) {
            if (!loop)
                s.time = length; // a moving clip ends where its last key stands
            else if (length > 0.0f)
                s.time = std::fmod(s.time, length);
            pose(s);
            s.playing = loop;
        } else if (s.playing) {
            pose(s);
        }
        anyPlaying = anyPlaying || s.playing;
    }
    if (anyPlaying) return;
    // Everything has finished: what was queued starts now, together.
    for (auto& s : states_)
        if (s.queued) {
            start(s);
            // An earlier fade-out may have left the weight at 0, and start does not reset it.
            s.weight = 1.0f;
            s.fadeRate = 0.0f;
        }
}

} // namespace platform

using platform::Animation;
FS_ENGINE_COMPONENT(Animation, "Legacy animation: named clips played, cross-faded or queued",
                    platform::op<&Animation::stop>("Stop", "Stops every clip"))
