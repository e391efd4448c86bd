/*
 * Runs a level's opener on a timer: activation shows the listed objects and schedules EndIt by
 * name, and EndIt hides them, starts the objectives and retires this component. Objectives stay
 * idle until that hand-over, so a level with an intro gets its first objective from here.
 */
#include "levelplay/LevelIntro.hpp"

#include "levelplay/ObjectiveHandler.hpp"

namespace game {

void LevelIntro::describe(platform::FieldVisitor& v) {
    v.scene("Cam", Cam, "Camera turned during the intro");
    v.scene("ToEnable", ToEnable, "Objects shown during the intro");
    v.scene("CamDummie", CamDummie, "Where the camera looks during the intro");
    v.scene("DontRotate", DontRotate, "Leave the camera alone");
    v.scene("delay", delay, "Game seconds the intro lasts");
}

void LevelIntro::onActivated() {
    // Cam is reached only when both conditions hold, so an intro with either one unset needs no
    // camera.
    if (CamDummie && DontRotate) Cam->object().setRotation(CamDummie->rotation());
    for (const auto& o : ToEnable) o->setActive(true);
    invoke("EndIt", delay);
}

void LevelIntro::EndIt() {
    for (const auto& o : ToEnable) o->setActive(false);
    if (ObjectiveHandler* objectives = ObjectiveHandler::instance.get())
        objectives->InitObjeiveMech();
    else
        log("LevelIntro: the level scene has no ObjectiveHandler to start");
    engine().destroy(this);
}

} // namespace game

using game::LevelIntro;
using platform::op;
FS_REGISTER_COMPONENT(LevelIntro, "A level's timed opener that then starts the first objective",
                      op<&LevelIntro::EndIt>("EndIt", "Ends the intro now and starts the first objective"))
