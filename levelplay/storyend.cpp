/*
 * Runs a story cut-scene and hands over to the gameplay. onBegin hides the controls and schedules
 * the skip button, and onTick keeps the HUD hidden. A contact with an "End" object or a direct
 * skipall call then swaps story for gameplay, and delay places the character shortly afterwards.
 */
#include "levelplay/storyend.hpp"

#include "levelplay/GameDialogs.hpp"
#include "platform/physics/Collision.hpp"

namespace game {

void storyend::describe(platform::FieldVisitor& v) {
    v.required("story", story, "The story object");
    v.required("gameplay", gameplay, "The gameplay content, shown when the story ends");
    v.required("player", player, "The player shown when the story ends");
    v.scene("fpschar", fpschar, "The character placed when the story ends");
    v.scene("standpos", standpos, "Where the character is placed");
    v.runtime("controls", controls, "The controls shown when the story ends");
}

void storyend::onBegin() {
    platform::SceneObject* found = scene().findWithTag("controls");
    if (!found) log("storyend: no object tagged \"controls\" in the scene");
    // The reference is kept so that skipall can bring back the object hidden here; it stays empty
    // when the tag is not found.
    controls = found ? found->ref() : platform::Ref<platform::SceneObject>();
    if (found) found->setActive(false);
    invoke("Skipdelay", 1.0f);
}

void storyend::Skipdelay() {
    if (GameDialogs* d = GameDialogs::instance.get()) d->skipbtn->setActive(true);
}

void storyend::onTick() {
    // Runs even on a stopped clock, so the level's own start cannot bring the HUD back mid-story.
    if (GameDialogs* d = GameDialogs::instance.get()) {
        d->RccCanvas->setActive(false);
        d->PauseBtn->setActive(false);
    }
}

// Solid hits and zone entries share one test, so the End object may have either kind of collider.
void storyend::onHit(platform::Collision& collision) { contact(collision.object()); }
void storyend::onZoneEntered(platform::Collider& other) { contact(other.object()); }

void storyend::contact(platform::SceneObject& other) {
    log("Collision is" + other.name());
    if (other.compareTag("End")) skipall();
}

// Works without GameDialogs too: the scene objects still switch over, and just the HUD and skip
// button are left alone.
void storyend::skipall() {
    GameDialogs* d = GameDialogs::instance.get();
    player->setActive(true);
    // This has to stop onTick as well, or the next tick would hide the HUD restored below.
    story->setActive(false);
    if (d) {
        d->RccCanvas->setActive(true);
        d->PauseBtn->setActive(true);
    }
    if (controls) controls->setActive(true);
    gameplay->setActive(true);
    if (d) d->skipbtn->setActive(false);
    // A story without a character ends here, and standpos is then never used.
    if (fpschar) {
        log("delay in skip button");
        invoke("delay", 0.1f);
    }
}

void storyend::delay() {
    // The parent changes first, so the pose copied from standpos is applied under the new parent.
    fpschar->setParent(player.get());
    fpschar->setPosition(standpos->position());
    fpschar->setRotation(standpos->rotation());
}

} // namespace game

using game::storyend;
using platform::op;
FS_REGISTER_COMPONENT(storyend, "The story cut-scene of a story level, ended by an End object or a skip",
                      op<&storyend::skipall>("skipall", "Ends the story now"),
                      op<&storyend::Skipdelay>("Skipdelay", "Shows the skip button"),
                      op<&storyend::delay>("delay", "Places the character at its stand point"))
