#pragma once
// Works out the view of a frame (View.hpp) from the scene as it is drawn: the main camera, the
// drawn renderers, the solid geometry that can hide them, and the UI drawn over them. It is the
// one place that reads the scene for what a player sees; the window, the web page, the
// screenshot map and the bot all take their view from here.
//
// What counts as drawn follows the window:
//  - a thing is an enabled renderer with a shape on an active object, except on whatever
//    carries the main camera (the player's own body, the cockpit around the eye), bounded by
//    what the window draws of it (ModelLibrary::drawnBox): its model's parts as posed this
//    frame (a body lies as its parts lie), or its plain shape; its rectangle, distance, the
//    points looked at and its pose all come from that box;
//  - what hides a thing: the other opaque things (each as its drawn box, a plain shape as
//    itself), the solid colliders of objects without any
//    renderer (the window draws those as plain shapes), and the ground;
//  - the 2D layer: the retained UI in hierarchy order, then the immediate GUI's last repaint,
//    then the fade to black; a thing wholly under one opaque 2D element (a menu's backdrop) is
//    not seen.
//
// It keeps its room (and what it remembers of where each thing was, for `moved`) from frame to
// frame: a steady frame allocates nothing. It also keeps each renderer's drawn box until what the
// box comes from changes (ModelLibrary::keep), and passes over what lies wholly outside the view
// before projecting it: the view is the same as if all were worked out afresh.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Shape.hpp"
#include "platform/render/ModelLibrary.hpp"
#include "view/View.hpp"
#include "view/ViewCamera.hpp"

namespace platform {
class EngineContext;
class LogicComponent;
struct Model;
class Gui;
class Renderer;
class Scene;
class SceneObject;
class ShooterPlayer;
} // namespace platform

namespace view {

class ViewBuilder {
  public:
    // The view of the engine's scene and GUI on a screen of `screen` pixels, the time since the
    // last view taken from its clock. A view every frame is the usual; one every few frames
    // (a glance) works the same, motion and time measured from the glance before.
    void build(const platform::EngineContext& engine, glm::vec2 screen, View& out);
    // The same from its parts: `gui` holds what the immediate GUI drew in its last repaint,
    // `step` the game time since the last view, in seconds.
    void build(platform::Scene& scene, const platform::Gui& gui, glm::vec2 screen, float step, View& out);

    // The last build's camera (for drawing the world the way the view saw it).
    const ViewCamera& camera() const { return camera_; }

  private:
    // Something solid that can stand between the eye and a thing.
    struct Blocker {
        platform::Shape shape;
        platform::Aabb bounds;
        ScreenRect rect;                              // where it is drawn, unclipped
        float nearest = 0.0f;                         // how far ahead of the eye its nearest part lies
        const platform::Renderer* renderer = nullptr; // null: a collider or the ground
    };
    // A renderer that is on, with its drawn box kept from view to view (worked out again only
    // when what it comes from changed), and what follows from the box.
    struct Drawn {
        const platform::Renderer* renderer = nullptr;
        platform::ModelLibrary::KeptBox kept;
        glm::vec3 middle{0.0f};  // the box's middle in the world
        glm::vec3 half[3]{};     // its half-axes in the world
        float length[3]{};       // and their lengths
        int longest = 0;         // its longest half-axis
        int second = 0;          // the longest but that
        float reach = 0.0f;      // no corner is farther from the middle
        bool solidKnown = false; // solid, worked out when first asked for
        platform::Shape solid;   // what it hides behind it (solidOf)
        platform::Aabb solidBounds;
    };
    // A drawn renderer on screen: the box of what it draws, and where that is on the screen.
    struct Candidate {
        Drawn* drawn = nullptr;
        const platform::Renderer* renderer = nullptr;
        const platform::Model* model = nullptr; // null: drawn as its plain shape
        glm::mat4 frame{1.0f};                  // the drawn box's frame (the plain shape's matrix)
        glm::vec3 half[3]{};                    // the drawn box's half-axes in the world
        ScreenRect rect;
        glm::vec2 centre{0.0f};
        std::optional<glm::vec2> drawnAt; // where its middle is drawn, if in front of the eye
        glm::vec3 middle{0.0f};
        float distance = 0.0f;
        float nearest = 0.0f;

        // Where it stands (its frame's origin): a figure swinging its limbs in place has not moved.
        glm::vec3 place() const { return glm::vec3(frame[3]); }
    };
    // Where a renderer stood at the last build, for `moved`.
    struct Seen {
        const platform::Renderer* renderer = nullptr;
        glm::vec3 place{0.0f};
    };

    // The renderers, players and colliders of the scene that are on, in the scene's order: listed
    // again only when the scene switched something on or off, so a glance at a scene that holds
    // every level, most of it off, walks only what is on.
    void listWhatIsOn(const platform::Scene& scene);
    // Whether a box reaching `reach` around `middle` lies wholly outside the view (off a side of
    // the screen, behind the eye or past the far distance), so that none of it could be drawn.
    bool outOfView(const glm::vec3& middle, float reach) const;
    void collectThings(platform::Scene& scene, glm::vec2 screen);
    // What follows from a renderer's drawn box, after it was worked out again.
    void settle(Drawn& d);
    void collectBlockers(glm::vec2 screen);
    bool holdsEye(const platform::SceneObject& object) const;
    void addThing(const Candidate& c, float exposed, View& out);
    // The share of a candidate's points in sight; fills `inTheWay_` with what could hide it.
    float exposure(const Candidate& c, glm::vec2 screen);
    bool inSight(const glm::vec3& point) const;
    bool movedSinceLastView(const platform::Renderer* renderer, const glm::vec3& place) const;

    void collectUi(platform::Scene& scene, const platform::Gui& gui, glm::vec2 screen, View& out);
    // The objects the UI walk goes through: those with a rectangle and their parents, worked out
    // again when the list of what is on changed or one of them hangs elsewhere.
    void keepUiTrail();
    void collectUiObject(const platform::SceneObject& object, glm::vec2 screen, View& out);
    UiElement& addElement(View& out, std::string_view raw = {});
    void dropCoveredThings(View& out);

    ViewCamera camera_;
    // The bounds of the last build's view, for outOfView: a point's clip coordinates against each.
    struct ViewBounds {
        glm::vec4 planes[6]; // left, right, bottom, top, near, far: negative outside
        float slopes[6];     // each plane's change a metre
        void of(const glm::mat4& viewProjection);
    } bounds_;
    std::vector<Drawn> drawn_;
    std::size_t drawnCount_ = 0; // the renderers on; drawn_ keeps its room
    std::vector<const platform::ShooterPlayer*> playersOn_;
    // A solid collider that is on, and whether a renderer on it or a parent draws it.
    struct ColliderOn {
        const platform::LogicComponent* collider = nullptr;
        const platform::SceneObject* drawnParent = nullptr; // its parent when listed, if that has a renderer
        std::uint32_t moves = 0;                            // its object's transform count when that was asked
        bool known = false;
        bool drawnByRenderer = false;
    };
    std::vector<ColliderOn> collidersOn_;
    const platform::Scene* listedScene_ = nullptr;
    std::uint64_t listedAt_ = 0; // the scene's activity count when they were listed
    std::vector<const platform::SceneObject*> eyeHolders_;
    std::vector<const platform::SceneObject*> uiHolders_; // active objects with a UI rectangle
    std::vector<const platform::SceneObject*> uiTrail_;   // they and their parents, sorted
    std::uint64_t uiTrailAt_ = 0;                         // the holders' transform counts, summed
    std::vector<Candidate> candidates_;
    std::vector<Blocker> blockers_;
    std::vector<const Blocker*> inTheWay_;
    std::vector<Seen> seen_, seenNext_;
    float fade_ = 0.0f; // the player's fade to black, found on the walk for the things
    std::uint64_t frames_ = 0;
    // The scene and game time of the last view: a new scene remembers nothing of the old one.
    const platform::Scene* lastScene_ = nullptr;
    double lastTime_ = -1.0;
};

} // namespace view
