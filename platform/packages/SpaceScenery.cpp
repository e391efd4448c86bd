/*
 * Shows one backdrop at a time by switching its object on and the others' off, and by giving the
 * scene its sky. onBegin() picks by index and switchTo() by name; both end in show(), which
 * indexes the list without a check, so callers must pass an index in range.
 */
#include "platform/packages/SpaceScenery.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"

namespace platform {

void SpaceScenery::describe(FieldVisitor& v) {
    v.scene("backdrops", backdrops, "The backdrops to choose from");
    v.runtime("current", current_, "Index of the backdrop shown");
}

void SpaceScenery::onBegin() {
    // With an empty list even the default index 0 fails the test, so nothing is shown.
    if (first_ >= 0 && static_cast<std::size_t>(first_) < backdrops.size()) show(static_cast<std::size_t>(first_));
}

void SpaceScenery::setFirstBackdrop(int index) { first_ = index; }

void SpaceScenery::switchTo(const std::string& name) {
    // When two backdrops share a name, the first one wins.
    for (std::size_t i = 0; i < backdrops.size(); ++i)
        if (backdrops[i].name == name) return show(i);
    log("SpaceScenery: no backdrop named \"" + name + "\"");
}

void SpaceScenery::show(std::size_t index) {
    // The others go off before the chosen one goes on, so an object shared by two entries ends up
    // active.
    for (std::size_t i = 0; i < backdrops.size(); ++i)
        if (backdrops[i].object && i != index) backdrops[i].object->setActive(false);
    const SpaceBackdrop& b = backdrops[index];
    if (b.object) b.object->setActive(true);
    // A backdrop without a sky leaves the previous one's in place.
    if (b.sky) scene().setSky(b.sky);
    current_ = b.name;
}

} // namespace platform

using platform::op;
using platform::SpaceScenery;
FS_ENGINE_COMPONENT(SpaceScenery, "The space backdrop switcher: one backdrop shown at a time",
                    op<&SpaceScenery::setFirstBackdrop>("setFirstBackdrop", "Chooses the backdrop shown at start"),
                    op<&SpaceScenery::switchTo>("switchTo", "Shows the backdrop of this name now"))
