#include "levelplay/LevelIntro.hpp"

#include "levelplay/ObjectiveHandler.hpp"

namespace game {

void LevelIntro::describe(platform::FieldVisitor& v) {
    v.scene("Cam", Cam);
    v.scene("ToEnable", ToEnable);
    v.scene("CamDummie", CamDummie);
    v.scene("DontRotate", DontRotate);
    v.scene("delay", delay);
}

void LevelIntro::onActivated() {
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
FS_REGISTER_COMPONENT(LevelIntro, op<&LevelIntro::EndIt>("EndIt"))
