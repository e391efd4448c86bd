/*
 * Prepares the level scene for the level chosen in GlobalScripts::CurrLevelIndex and keeps the
 * enemy label up to date. The index modulo 10 goes into remainder, which then selects the level
 * object, the start point and the statement. Work is split by phase: onCreated switches the level
 * on and places the player, onBegin sets the sky, the statement and the static reference, and
 * onTick reads the enemy count from ObjectiveHandler. Missing level objects or start points are
 * logged and skipped.
 */
#include "levelplay/LevelManger.hpp"

#include <string>

#include "frontend/ButtonClick.hpp"
#include "frontend/GlobalScripts.hpp"
#include "levelplay/ObjectiveHandler.hpp"
#include "levelplay/storyend.hpp"

namespace game {

platform::Ref<LevelManger> LevelManger::Inatance;

namespace {
// Indexed by remainder, so the order matters: level indices 2 and 12 both show the third text.
constexpr const char* kStatements[10] = {
    "AIM and SHOOT!",
    "Addicting FPS Gameplay!",
    "Alpha, Bravo, Charlie, do you copy?\" Find the target, aim, shoot!",
    "The enemy is racing to their target: don't let them reach it in time!",
    "Thrilling sniper shooting experience!",
    "Gun fighting games make you enjoy the action but this game is unique in its kind!",
    "Amazing Enemy AI!",
    "Gun fighting games make you enjoy the action but this game is unique in its kind!!",
    "Alpha, Bravo, Charlie, do you copy?\" Find the target, aim, shoot!",
    "Go & kill the terrorists in the enemies!!!",
};
} // namespace

// Any index outside 0 to 9 gives an empty text, so the caller can assign the result without a
// check.
const char* LevelManger::statement(int r) { return r >= 0 && r < 10 ? kStatements[r] : ""; }

void LevelManger::describe(platform::FieldVisitor& v) {
    v.required("ActiveLevels", ActiveLevels, "Level object of each level");
    v.required("textStatment", textStatment, "Label for the level statement");
    v.required("texttarget", texttarget, "Label for the enemies remaining of the total");
    v.scene("clip", clip, "Clip of the buttons");
    v.runtime("cutsceneobj", cutsceneobj, "The story cut-scene, when the scene has one");
    v.required("Playerpos", Playerpos, "Start point of each level");
    v.required("fpsplayer", fpsplayer, "The player; the first entry is its body");
    v.runtime("remainder", remainder, "The level within its group, 0 to 9");
    v.required("skyboc2", skyboc2, "Sky of the level scene");
    v.runtime("totalenemies", totalenemies, "Enemies in the level at the start");
    v.runtime("totalcheck", totalcheck, "The enemy total is still to be counted");
}

// Gives null, with a log line, when remainder is negative, when the list is too short or when the
// entry is empty; field serves only to name the list in that line. The size is cast to int so that
// a negative remainder is compared as a signed number.
platform::SceneObject* LevelManger::perLevel(const std::vector<platform::Ref<platform::SceneObject>>& list,
                                             const char* field) const {
    if (remainder >= 0 && remainder < static_cast<int>(list.size())) {
        if (platform::SceneObject* o = list[static_cast<std::size_t>(remainder)].get()) return o;
    }
    log("LevelManger: " + std::string(field) + " has no object for level " + std::to_string(remainder));
    return nullptr;
}

void LevelManger::onCreated() {
    totalcheck = true;
    // Index 13 gives 3. A negative index would give a negative remainder, which perLevel and
    // statement both turn away.
    remainder = GlobalScripts::CurrLevelIndex % 10;
    // Before any onBegin runs, so the chosen level's components start in place.
    if (platform::SceneObject* level = perLevel(ActiveLevels, "ActiveLevels")) level->setActive(true);
    platform::SceneObject* start = perLevel(Playerpos, "Playerpos");
    platform::SceneObject* body = fpsplayer.empty() ? nullptr : fpsplayer[0].get();
    if (!body) log("LevelManger: fpsplayer has no player body to place");
    // The body moves only when both objects exist; otherwise it stays where the scene put it.
    if (start && body) {
        body->setPosition(start->position());
        body->setRotation(start->rotation());
    }
}

void LevelManger::onBegin() {
    totalcheck = true;
    remainder = GlobalScripts::CurrLevelIndex % 10;
    platform::SceneObject* cutscene = scene().findWithTag("cutscene");
    // Having no cut-scene is normal, and the reference is then emptied, which skipall tests for.
    cutsceneobj = cutscene ? cutscene->ref() : platform::Ref<platform::SceneObject>();
    scene().setSky(skyboc2);
    // Not set until this point, so another component's onCreated cannot count on finding this
    // level's manager here.
    Inatance = platform::refTo(this);
    log("Level is " + std::to_string(remainder));
    textStatment->text = statement(remainder);
}

void LevelManger::onTick() {
    ObjectiveHandler* objectives = ObjectiveHandler::instance.get();
    if (!objectives) return; // a scene without a tracker has nothing to count
    // The total is taken once, on the first tick that finds a tracker, and then stays fixed while
    // Enemies changes. With 8 enemies at that tick and 5 left later, the label reads "5 / 8".
    if (totalcheck) {
        totalenemies = objectives->Enemies;
        totalcheck = false;
    }
    texttarget->text = std::to_string(objectives->Enemies) + " / " + std::to_string(totalenemies);
}

// A missing cut-scene object and one without a storyend component end in the same log line, and
// nothing is skipped.
void LevelManger::skipall() {
    storyend* story = cutsceneobj ? cutsceneobj->getComponent<storyend>() : nullptr;
    if (!story) {
        log("LevelManger.skipall: no object tagged \"cutscene\" with a storyend in the scene");
        return;
    }
    story->skipall();
}

// Replaces the text that onBegin wrote, using the index passed in rather than remainder. For
// example, 7 selects the flip-ramp text, while a value below 0 or above 14 leaves the label
// unchanged.
void LevelManger::showStatment(int currentLevel) {
    if (currentLevel >= 0 && currentLevel <= 4)
        textStatment->text = "Perform stunts and park your car in the truck trailer with open doors.";
    else if (currentLevel >= 5 && currentLevel <= 9)
        textStatment->text = "Perform 360 degree flips from flip ramp and park car in the truck trailer.";
    else if (currentLevel >= 10 && currentLevel <= 14)
        textStatment->text = "Race Along the truck trailer and do change you lane by crossing under the truck "
                             "trailer when it is in the air.Avoid Hitting with drums .  ";
}

void LevelManger::playSound() { playClick(*this, clip); }

} // namespace game

using game::LevelManger;
using platform::op;
FS_REGISTER_COMPONENT(LevelManger,
                      "Sets up the level scene for the chosen level: level object, start point, sky, statement",
                      op<&LevelManger::skipall>("skipall", "Skips the story cut-scene"),
                      op<&LevelManger::showStatment>(
                          "showStatment",
                          "Writes one of three fixed texts into the statement label, by range: 0-4, 5-9, 10-14"),
                      op<&LevelManger::playSound>("playSound", "Plays the button clip"))
FS_REGISTER_STATIC(LevelManger, Inatance)
