/*
 * Picks an art name by precedence: the given texture, then the object's components and exact name,
 * else empty.
 */
#include "view/PictureArt.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/data/Assets.hpp"
#include "platform/packages/VirtualJoystickButton.hpp"
#include "platform/packages/VirtualJoystickPad.hpp"
#include "platform/packages/VirtualJoystickStick.hpp"

namespace view {

std::string_view controlArt(const platform::SceneObject& object) {
    if (object.getComponent<platform::VirtualJoystickStick>()) return "stick";
    if (object.getComponent<platform::VirtualJoystickPad>()) return "pad";
    const std::string& name = object.name();
    if (name == "Shoot") return "shoot_button";
    if (name == "Zoom") return "zoom_button";
    // Tested last: an object named "Zoom" that also has a button component must still get
    // "zoom_button".
    if (name == "Fire" || object.getComponent<platform::VirtualJoystickButton>()) return "fire_button";
    return {};
}

std::string_view pictureArt(const platform::SceneObject& object, const platform::Texture* texture) {
    // A texture with an empty name still wins: the control's art is not tried.
    if (texture) return texture->name;
    return controlArt(object);
}

} // namespace view
