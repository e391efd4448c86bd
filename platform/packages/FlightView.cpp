/*
 * Keeps a set of camera references and an index into it; each switch moves the index on and sets
 * the active state of every camera still alive to match.
 */
#include "platform/packages/FlightView.hpp"

#include "platform/core/SceneObject.hpp"

namespace platform {

void FlightView::describe(FieldVisitor& v) {
    v.runtime("cameras", cameras, "Cameras it switches between");
    v.runtime("current", current, "Index of the camera shown");
}

void FlightView::addCamera(SceneObject& camera) {
    // Compares by identity, so adding a camera again changes nothing.
    for (const auto& c : cameras)
        if (c.get() == &camera) return;
    cameras.push_back(camera.ref());
}

void FlightView::NextCamera() {
    if (cameras.empty()) return;
    // The index starts at -1, so the first call shows camera 0; with three cameras, 2 wraps to 0.
    current = (current + 1) % static_cast<int>(cameras.size());
    for (std::size_t i = 0; i < cameras.size(); ++i)
        if (SceneObject* c = cameras[i].get()) c->setActive(static_cast<int>(i) == current);
}

} // namespace platform

using platform::FlightView;
FS_ENGINE_COMPONENT(FlightView, "The flight kit's set of cameras, one shown at a time",
                    platform::op<&FlightView::NextCamera>("NextCamera", "Shows the next camera"))
