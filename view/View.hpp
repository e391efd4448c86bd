#pragma once
// What a player's eyes get from one frame of the screen, and nothing else: the screen's size,
// the time the frame took, the 3D things drawn and in sight, and the 2D elements drawn over
// them in the order they are drawn. It carries no object ids, tags, names of objects or
// component fields: whoever reads a view knows what a person looking at the screen would know.
//
// A ViewBuilder fills it once a frame (see ViewBuilder.hpp) and reuses its room from frame to
// frame, so a steady frame allocates nothing. Its string views point into the view itself or
// into the scene's data: they are good until the next build, or until the scene changes. Copy
// what you keep beyond that (a std::string of a text, the numbers of a rectangle).
//
// Screen positions are pixels with the origin bottom-left, as touches are.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace view {

// A screen rectangle in pixels: (x, y) is its bottom-left corner.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside.
    bool contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// How a figure is seen to hold itself.
enum class Pose {
    Standing, // upright and not running (also anything that is not a figure: a crate, a plane)
    Running,  // upright and playing a run, or moving across the ground at a run's pace
    Lying,    // its long axis lies along the ground (a body on the ground, a fallen crate)
};
std::string_view poseName(Pose pose); // "standing", "running", "lying"

// One drawn 3D thing (one drawn renderer) at least partly on screen and in sight: not hidden
// behind nearer solid drawn geometry along every line from the eye to a few points of its
// drawn bounds.
struct Thing {
    // The part of its drawn bounds on the screen (clipped to the screen's edges).
    ScreenRect rect;
    // Where the middle of its drawn bounds is drawn; off the screen for a thing half off it.
    glm::vec2 centre{0.0f};
    // How far from the eye its middle is, in metres.
    float distance = 0.0f;
    // Its model's name ("soldier", "rock", ...; "" for a plain shape), and its shape's
    // ("box", "sphere", "capsule", "plane"), which also gives its drawn bounds.
    std::string_view model;
    std::string_view shape;
    // Its material's texture ("" none).
    std::string_view texture;
    // The colour it is drawn in (its tint times its material's colour); alpha below 1 is
    // see-through.
    glm::vec4 colour{1.0f};
    Pose pose = Pose::Standing;
    // It moved in the world (not just on the screen as the eye turned) since the last view
    // (false the first time it is on the screen).
    bool moved = false;
    // The share of the points looked at (its middle and four toward its edges, those on the
    // screen) that the eye sees: 1 wholly in sight, less when partly behind cover.
    float exposed = 1.0f;
};

// One drawn 2D element: a retained UI object (its picture, button face, text, slider), one draw
// of the immediate GUI, or the fade to black over everything.
struct UiElement {
    enum class Source { Ui, Gui, Fade };
    Source source = Source::Ui;
    ScreenRect rect;
    // The words drawn on it, markup taken out ("<b>", "<size=35>"); "" none (an empty or a
    // fully transparent text draws nothing).
    std::string_view text;
    // The art name its picture is drawn with: its texture's, or an on-screen control's own
    // ("stick", "pad", "shoot_button", "zoom_button", "fire_button"; view/PictureArt.hpp);
    // "" a plain panel or none.
    std::string_view art;
    // Its picture's or panel's colour (alpha 0: nothing is seen of the panel itself); the
    // fade's black with its alpha.
    glm::vec4 colour{0.0f};
    // Drawn as a button (a framed face); `dimmed` when drawn greyed out, as one that does
    // nothing when touched.
    bool button = false;
    bool dimmed = false;
    // A slider or scroll bar: where its knob is drawn, 0 at its low end to 1 at its high end;
    // below 0 for anything else.
    float knob = -1.0f;
};

class View {
  public:
    View() = default;
    // Its string views point into itself: copy the parts you keep, not the view.
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The screen, in pixels.
    glm::vec2 screen() const { return screen_; }
    // The game time since the last view, in seconds (the frame's step for a view every frame;
    // 0 while the game is paused): a player feels time pass.
    float step() const { return step_; }
    // How many views were built before this one (frames seen).
    std::uint64_t frame() const { return frame_; }
    // How wide the 3D view is from top to bottom, in degrees: a player sees the zoom.
    float fieldOfView() const { return fieldOfView_; }

    // The 3D things in sight, nearest first.
    std::span<const Thing> things() const { return {things_.data(), thingCount_}; }
    // The 2D elements, in the order they are drawn (later ones cover earlier ones).
    std::span<const UiElement> ui() const { return {ui_.data(), uiCount_}; }

  private:
    friend class ViewBuilder;

    glm::vec2 screen_{0.0f};
    float step_ = 0.0f;
    std::uint64_t frame_ = 0;
    float fieldOfView_ = 60.0f;
    // Grown as needed and never shrunk; the counts say how much of each this frame uses.
    std::vector<Thing> things_;
    std::size_t thingCount_ = 0;
    std::vector<UiElement> ui_;
    std::size_t uiCount_ = 0;
    // Room for the texts as drawn, one a UI element, kept with their capacity.
    std::vector<std::string> texts_;
};

} // namespace view
