/*
 * Steps a level through its list of objectives. InitObjeiveMech starts the run; after that,
 * reports through EnemyKilled or Progressed lead to complete(), which moves Progress on. While
 * objectives remain, onTick darkens the screen, OutOfViewProcess swaps the objects behind it, and
 * the screen clears again. Once the list is used up, GameManager1 is told of the success.
 * Progress, Started and the fade flags carry the state from tick to tick, and reports made before
 * InitObjeiveMech leave the objectives untouched.
 */
#include "levelplay/ObjectiveHandler.hpp"

#include "enemies/AS_BulletHiter.hpp"
#include "frontend/GlobalScripts.hpp"
#include "levelplay/GameManager1.hpp"

namespace game {

platform::Ref<ObjectiveHandler> ObjectiveHandler::instance;

void ObjectiveHandler::describe(platform::FieldVisitor& v) {
    v.required("AllObjectives", AllObjectives, "Objectives of each level");
    v.required("toFade", toFade, "Full-screen fade between objectives");
    v.runtime("currentLevel", currentLevel, "The level whose objectives run");
    v.runtime("Started", Started, "The objectives have started");
    v.runtime("Progress", Progress, "Index of the current objective");
    v.scene("Enemies", Enemies, "Kills the current objective still needs");
    v.required("lastcheckpointtext", lastcheckpointtext, "Label of the hint");
    v.runtime("fading", fading, "A fade is under way");
    v.runtime("fadeIn", fadeIn, "The fade is darkening");
    v.runtime("fadeOut", fadeOut, "The fade is clearing");
}

void ObjectiveHandler::onCreated() { instance = platform::refTo(this); }

void ObjectiveHandler::onBegin() {
    Started = false;
    // Levels come in groups of ten that share these lists: index 23 plays the objectives at
    // position 3.
    currentLevel = GlobalScripts::CurrLevelIndex % 10;
    // A level left within three seconds of a reported hit takes its re-opening with it; without
    // this the gate would stay shut and no later level could be won.
    AS_BulletHiter::chek = true;
}

// Zero for a level outside AllObjectives, which makes objectiveAt return null for whatever index
// it is given.
int ObjectiveHandler::objectiveCount() const {
    if (currentLevel < 0 || currentLevel >= static_cast<int>(AllObjectives.size())) return 0;
    return static_cast<int>(AllObjectives[static_cast<std::size_t>(currentLevel)].All.size());
}

// The pointer leads into AllObjectives itself, so it holds only while those vectors are left
// unchanged.
const Objective* ObjectiveHandler::objectiveAt(int index) const {
    if (index < 0 || index >= objectiveCount()) return nullptr;
    return &AllObjectives[static_cast<std::size_t>(currentLevel)].All[static_cast<std::size_t>(index)];
}

void ObjectiveHandler::InitObjeiveMech() {
    Started = true;
    Progress = 0;
    const Objective* first = current();
    // Started stays true here, but current() remains null, so later reports complete nothing.
    if (!first) {
        log("ObjectiveHandler: level " + std::to_string(currentLevel) + " has no objectives");
        return;
    }
    // Four associated objects mean four EnemyKilled calls. Other kinds leave Enemies as it was,
    // since they never read it.
    if (first->type == ObjectiveTypes::Kill) Enemies = static_cast<int>(first->AsociatedObjects.size());
    for (const AssociatedObject& a : first->AsociatedObjects) a.AObject->setActive(true);
}

void ObjectiveHandler::EnemyKilled() {
    // Scheduled before the objective is looked at, so the shared gate opens again even when the
    // kill counts for nothing.
    invoke("setcheck", 3.0f);
    const Objective* objective = current();
    if (!objective || objective->type != ObjectiveTypes::Kill) return;
    --Enemies;
    if (Enemies > 0) return;
    complete();
}

void ObjectiveHandler::Progressed() {
    // Without this check a late report would push Progress past the list and announce the success
    // again.
    if (current()) complete();
}

void ObjectiveHandler::complete() {
    // Progress moves before the test below. With three objectives, values 1 and 2 start a fade and
    // 3 reports the success.
    ++Progress;
    level_caseScenerio();
    if (Progress < objectiveCount()) {
        toFade->object().setActive(true);
        // The alpha is not reset, so a completion during the clearing half darkens again from the
        // current shade.
        fading = true;
        fadeIn = true;
        fadeOut = false;
        return;
    }
    if (GameManager1* manager = GameManager1::instance.get())
        manager->OnSuccessAfter();
    else
        log("ObjectiveHandler: the level scene has no GameManager1 to report the success to");
}

void ObjectiveHandler::onTick() {
    if (!Started || !fading) return;
    if (fadeIn)
        FadingIn();
    else if (fadeOut)
        FadingOut();
}

void ObjectiveHandler::FadingIn() {
    glm::vec4& color = toFade->color;
    // Alpha grows by the elapsed seconds, so darkening from 0 takes about one second. The swap
    // waits for the tick after alpha reaches 1: steps of 0.4 give 0.4, 0.8, 1.2, and the fourth
    // tick swaps.
    if (color.a < 1.0f) {
        color.a += clock().deltaTime();
        return;
    }
    fadeIn = false;
    fadeOut = true;
    OutOfViewProcess();
}

void ObjectiveHandler::OutOfViewProcess() {
    // complete() has already moved Progress on, so the objective just finished sits one below it.
    if (const Objective* previous = objectiveAt(Progress - 1))
        for (const AssociatedObject& a : previous->AsociatedObjects)
            if (a.DisableOnNext) a.AObject->setActive(false);
    // A report during the fade-in towards the last objective already started the success: there
    // is nothing left to switch on.
    const Objective* next = objectiveAt(Progress);
    // fadeOut was set before this call, so the screen still clears when there is no next
    // objective.
    if (!next) return;
    for (const AssociatedObject& a : next->AsociatedObjects) a.AObject->setActive(true);
    if (next->type == ObjectiveTypes::Kill) Enemies = static_cast<int>(next->AsociatedObjects.size());
}

void ObjectiveHandler::FadingOut() {
    glm::vec4& color = toFade->color;
    if (color.a > 0.0f) {
        color.a -= clock().deltaTime();
        return;
    }
    // All three flags drop together and the image goes inactive, leaving it ready for the next
    // complete().
    fadeOut = false;
    fading = false;
    fadeIn = false;
    toFade->object().setActive(false);
}

void ObjectiveHandler::level_caseScenerio() {
    if (currentLevel == 0) log("Current " + std::to_string(Progress));
}

void ObjectiveHandler::setcheck() {
    AS_BulletHiter::chek = true;
    log("Check= true");
}

void ObjectiveHandler::checklastobjective(std::string text) {
    lastcheckpointtext->text = std::move(text);
    invoke("on_highlightedtext", 3.0f);
    invoke("off_highlightedtext", 15.0f);
}

void ObjectiveHandler::settextontext(std::string text) {
    lastcheckpointtext->text = std::move(text);
    invoke("on_highlightedtext", 0.1f);
    invoke("off_highlightedtext", 5.0f);
}

void ObjectiveHandler::on_highlightedtext() { showHint(true); }
void ObjectiveHandler::off_highlightedtext() { showHint(false); }

// Switches the label's parent, so the panel around the text appears and disappears with it.
void ObjectiveHandler::showHint(bool shown) {
    platform::SceneObject* panel = lastcheckpointtext->object().parent();
    if (panel)
        panel->setActive(shown);
    else
        log("ObjectiveHandler: the hint label has no panel around it to show");
}

} // namespace game

using game::ObjectiveHandler;
using platform::op;
// The names given to invoke above match the operations registered here; rename both together.
FS_REGISTER_COMPONENT(
    ObjectiveHandler, "Plays the level's objectives one after the other and counts the kills",
    op<&ObjectiveHandler::InitObjeiveMech>("InitObjeiveMech", "Starts the first objective"),
    op<&ObjectiveHandler::EnemyKilled>("EnemyKilled", "Counts one kill for the current objective"),
    op<&ObjectiveHandler::Progressed>("Progressed", "Completes the current objective"),
    op<&ObjectiveHandler::checklastobjective>("checklastobjective", "Shows this hint after three seconds, for twelve"),
    op<&ObjectiveHandler::settextontext>("settextontext",
                                         "Shows this hint a tenth of a second from now, until five seconds"),
    op<&ObjectiveHandler::setcheck>("setcheck", "Opens the shared kill gate again"),
    op<&ObjectiveHandler::on_highlightedtext>("on_highlightedtext", "Shows the hint"),
    op<&ObjectiveHandler::off_highlightedtext>("off_highlightedtext", "Hides the hint"))
FS_REGISTER_STATIC(ObjectiveHandler, instance)
