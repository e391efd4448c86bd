/*
 * Swaps scene objects in two steps: onBegin turns the story on and schedules a call by its text
 * name, and that call turns the story off and the other two on; all three are used without a null
 * test, so describe marks them required.
 */
#include "frontend/levelstarter.hpp"

namespace game {

void levelstarter::describe(platform::FieldVisitor& v) {
    v.required("startstory", startstory, "The story object");
    v.required("gameplay", gameplay, "The gameplay object");
    v.required("controls", controls, "The controls object");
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
FS_REGISTER_COMPONENT(levelstarter, "Shows a story object, then the gameplay and controls",
                      platform::op<&levelstarter::Gameplayload>("Gameplayload",
                                                                "Hides the story and shows the gameplay and controls"))
