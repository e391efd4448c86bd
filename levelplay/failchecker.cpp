#include "levelplay/failchecker.hpp"

#include "levelplay/GameDialogs.hpp"
#include "platform/physics/Collider.hpp"

namespace game {

void failchecker::onZoneEntered(platform::Collider& other) {
    log("Collision is" + other.object().name());
    if (!other.object().compareTag("fail")) return;
    // Straight to the dialog, with no delay: the level flow controller is not involved.
    if (GameDialogs* d = GameDialogs::instance.get())
        d->Dia_Failed();
    else
        log("failchecker: the level scene has no GameDialogs");
}

} // namespace game

using game::failchecker;
FS_REGISTER_COMPONENT(failchecker, "A zone that fails the level when something tagged fail enters it")
