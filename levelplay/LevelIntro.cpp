/*
 * Opens a level: onActivated shows the chosen objects and schedules EndIt, which hides them,
 * starts the objectives through ObjectiveHandler and destroys this component.
 */
#include "levelplay/LevelIntro.hpp"

#include "levelplay/ObjectiveHandler.hpp"

namespace game {

void LevelIntro::describe(platform::FieldVisitor& v) {
    v.scene("Cam", Cam, "Camera the intro may turn");
    v.scene("ToEnable", ToEnable, "Objects shown during the intro");
    v.scene("CamDummie", CamDummie, "Object whose rotation the camera takes when DontRotate is true");
    v.scene("DontRotate", DontRotate, "True (with CamDummie set): the camera takes CamDummie's rotation at the start");
    v.scene("delay", delay, "Game seconds the intro lasts");
}

void LevelIntro::onActivated() {
    // Cam has to be set whenever both conditions hold, as it is used without a test of its own.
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
    // Comes last because the component is finished after this; with it gone, the intro cannot run
    // a second time.
    engine().destroy(this);
}

} // namespace game

using game::LevelIntro;
using platform::op;
FS_REGISTER_COMPONENT(LevelIntro, "A level's timed opener that then starts the first objective",
                      op<&LevelIntro::EndIt>("EndIt", "Ends the intro now and starts the first objective"))
