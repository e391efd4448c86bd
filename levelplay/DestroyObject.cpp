/*
 * Schedules the removal of its own object and slows the "died" clip; without an animation it logs
 * a message, and the removal still stands.
 */
#include "levelplay/DestroyObject.hpp"

namespace game {

void DestroyObject::onBegin() {
    anim = platform::refTo(object().getComponent<platform::Animation>());
    engine().destroy(&object(), 6.0f);
    if (anim)
        anim->setSpeed("died", 0.3f);
    else
        log("DestroyObject on " + object().path() + ": no Animation with a \"died\" clip to slow");
}

} // namespace game

using game::DestroyObject;
FS_REGISTER_COMPONENT(DestroyObject, "Removes a dead body a few seconds after it appears")
