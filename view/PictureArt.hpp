#pragma once
// Which art a picture of the retained UI is drawn with: the one rule the window follows when it
// draws the picture and the view follows when it says what is seen there, so the two cannot
// disagree. A picture with a texture is drawn as that texture's art; an on-screen control
// without one as the control's own art ("stick" for the move stick, "pad" for the aim pad,
// "shoot_button", "zoom_button" and "fire_button" for the shoot zone, the zoom zone and the fire
// button); anything else as a plain panel of its colour ("").

#include <string_view>

namespace platform {
class SceneObject;
struct Texture;
} // namespace platform

namespace view {

// The art name the object's picture is drawn with, its texture (null: none) given.
std::string_view pictureArt(const platform::SceneObject& object, const platform::Texture* texture);
// The on-screen control's own art; "" when the object is no on-screen control.
std::string_view controlArt(const platform::SceneObject& object);

} // namespace view
