/*
 * Reads the stored environment number when the object begins and switches the SpaceScenery beside
 * it to the backdrop of that number.
 */
#include "dressing/ChangeEnviroment.hpp"

#include "frontend/SavedKeys.hpp"
#include "platform/packages/SpaceScenery.hpp"

namespace game {

namespace {

// The stored number is the index here, so reordering these names changes what an existing save
// shows.
constexpr const char* kBackdrops[] = {"SpaceScene1", "SpaceScene2", "SpaceScene3", "SpaceScene4"};

} // namespace

void ChangeEnviroment::onBegin() {
    auto* scenery = object().getComponent<platform::SpaceScenery>();
    if (!scenery) return log("ChangeEnviroment: " + object().name() + " has no SpaceScenery");
    // Must come before the reads below: a number outside 0 to 3 would match no pass of the loop
    // and leave the backdrop unset.
    keys::correctStored(store(), keys::Enviroment, keys::kEnviromentCorrection);
    for (int v = 0; v < 4; ++v) {
        if (keys::read(store(), keys::Enviroment) != v) continue;
        scenery->setFirstBackdrop(v);
        scenery->switchTo(kBackdrops[v]);
    }
}

} // namespace game

using game::ChangeEnviroment;
FS_REGISTER_COMPONENT(ChangeEnviroment, "Shows the space backdrop of the stored environment")
