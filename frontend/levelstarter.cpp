#include "frontend/levelstarter.hpp"

namespace game {

void levelstarter::describe(platform::FieldVisitor& v) {
    v.required("startstory", startstory);
    v.required("gameplay", gameplay);
    v.required("controls", controls);
}

void levelstarter::onBegin() {
    startstory->setActive(true);
    invoke("Gameplayload", kStorySeconds);
}

void levelstarter::Gameplayload() {
    startstory->setActive(false);
    gameplay->setActive(true);
    controls->setActive(true);
}

} // namespace game

using game::levelstarter;
FS_REGISTER_COMPONENT(levelstarter, platform::op<&levelstarter::Gameplayload>("Gameplayload"))
