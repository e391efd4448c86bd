#include "view/ViewBuilder.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/Animation.hpp"
#include "platform/core/EngineContext.hpp"
#include "platform/core/Scene.hpp"
#include "platform/data/Assets.hpp"
#include "platform/packages/ShooterPlayer.hpp"
#include "platform/packages/VirtualJoystickPad.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MatrixProducts.hpp"
#include "platform/render/ModelLibrary.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/time/GameClock.hpp"
#include "platform/ui/Gui.hpp"
#include "platform/ui/GuiLabel.hpp"
#include "platform/ui/GuiPicture.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIScrollBar.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIText.hpp"
#include "view/PictureArt.hpp"
#include "view/TextMarkup.hpp"

namespace view {

namespace {

using platform::RendererShape;

// The solid a drawn renderer is, for lines of sight: its plain shape, or the box turned with it
// that its model's parts fill (its half-axes and their lengths given).
platform::Shape solidOf(const platform::Renderer& r, const platform::Model* model, const glm::mat4& m,
                        const glm::vec3& middle, const glm::vec3 (&half)[3], const float (&length)[3]) {
    if (model) {
        glm::vec3 axes[3], extents;
        for (int i = 0; i < 3; ++i) {
            const float l = length[i];
            axes[i] = l > 1e-6f ? half[i] / l : glm::vec3(i == 0, i == 1, i == 2);
            extents[i] = std::max(l, 0.005f);
        }
        return platform::Shape::box(middle, axes, extents);
    }
    const glm::vec3 centre(m[3]);
    const glm::vec3 x(m[0]), y(m[1]), z(m[2]);
    const float lx = glm::length(x), ly = glm::length(y), lz = glm::length(z);
    switch (r.shape) {
    case RendererShape::Sphere:
        return platform::Shape::capsule(centre, centre, 0.5f * std::max({lx, ly, lz}));
    case RendererShape::Capsule:
        return platform::Shape::capsule(centre - y * 0.5f, centre + y * 0.5f, 0.5f * std::max(lx, lz));
    case RendererShape::Box:
    case RendererShape::Plane: {
        const glm::vec3 axes[3] = {lx > 0 ? x / lx : glm::vec3(1, 0, 0), ly > 0 ? y / ly : glm::vec3(0, 1, 0),
                                   lz > 0 ? z / lz : glm::vec3(0, 0, 1)};
        const float thin = r.shape == RendererShape::Plane ? 0.005f : ly * 0.5f;
        return platform::Shape::box(centre, axes, {lx * 0.5f, thin, lz * 0.5f});
    }
    case RendererShape::None:
        break;
    }
    return {};
}

// Where a box (its middle and its three half-axes, in the world) is drawn: the screen rectangle
// around it, unclipped, and how far ahead of the eye its nearest corner lies. False when all of
// it is behind the eye.
bool projectBox(const glm::mat4& viewProjection, const glm::vec3& middle, const glm::vec3 (&half)[3], glm::vec2 screen,
                ScreenRect& rect, float& nearest) {
    const glm::vec4 c = platform::product(viewProjection, glm::vec4(middle, 1.0f));
    glm::vec4 a[3];
    for (int i = 0; i < 3; ++i) a[i] = platform::product(viewProjection, glm::vec4(half[i], 0.0f));
    // Corner i is ((c ± a0) ± a1) ± a2 by its bits, the sums shared along the way.
    glm::vec4 corner[8], across[4];
    const glm::vec4 side[2] = {c - a[0], c + a[0]};
    for (int i = 0; i < 4; ++i) across[i] = side[i & 1] + ((i & 2) ? a[1] : -a[1]);
    for (int i = 0; i < 8; ++i) corner[i] = across[i & 3] + ((i & 4) ? a[2] : -a[2]);
    constexpr float kNear = ViewCamera::kNear;
    glm::vec2 lo(1e30f), hi(-1e30f);
    nearest = 1e30f;
    bool any = false;
    const auto take = [&](const glm::vec4& p) {
        const glm::vec2 ndc = glm::vec2(p) / p.w;
        // std::min and std::max choose as glm's do, without glm's call through a function pointer.
        for (int k = 0; k < 2; ++k) {
            lo[k] = std::min(lo[k], ndc[k]);
            hi[k] = std::max(hi[k], ndc[k]);
        }
        any = true;
    };
    for (int i = 0; i < 8; ++i) {
        nearest = std::min(nearest, corner[i].w);
        if (corner[i].w > kNear) take(corner[i]);
    }
    if (!any) return false;
    // A box reaching behind the eye: its edges cut at the near distance.
    if (nearest <= kNear)
        for (int i = 0; i < 8; ++i)
            for (int bit = 1; bit < 8; bit <<= 1) {
                const int j = i | bit;
                if (j == i) continue;
                const glm::vec4 &p = corner[i], &q = corner[j];
                if ((p.w > kNear) == (q.w > kNear)) continue;
                take(p + (q - p) * ((kNear - p.w) / (q.w - p.w)));
            }
    nearest = std::max(nearest, 0.0f);
    lo = (lo * 0.5f + 0.5f) * screen;
    hi = (hi * 0.5f + 0.5f) * screen;
    rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

// The longest of three lengths, or the longest but `other`.
int longestOf(const float (&length)[3], int other = -1) {
    int best = -1;
    float bestLength = -1.0f;
    for (int i = 0; i < 3; ++i)
        if (const float l = length[i]; i != other && l > bestLength + 1e-6f) {
            best = i;
            bestLength = l;
        }
    return best;
}

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

ScreenRect clipped(const ScreenRect& r, glm::vec2 screen) {
    const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
    const float x1 = std::min(r.x + r.width, screen.x), y1 = std::min(r.y + r.height, screen.y);
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

glm::vec4 drawnColour(const platform::Renderer& r) {
    glm::vec4 c = r.color;
    if (r.material) c *= r.material->color;
    return c;
}

// Playing a clip whose name says it runs.
bool playsARun(const platform::SceneObject& o) {
    const auto* animation = o.getComponent<platform::Animation>();
    if (!animation || !animation->isActiveAndEnabled()) return false;
    const std::string& clip = animation->current();
    if (clip.empty() || !animation->isPlaying(clip)) return false;
    for (std::size_t i = 0; i + 3 <= clip.size(); ++i)
        if ((clip[i] | 0x20) == 'r' && (clip[i + 1] | 0x20) == 'u' && (clip[i + 2] | 0x20) == 'n') return true;
    return false;
}

// The retained UI's parts on one object, found in one pass over its components (the UI is
// walked every frame, and the scene holds many objects with none).
struct UiParts {
    const platform::UIRect* rect = nullptr;
    const platform::UIImage* image = nullptr;
    const platform::UIButton* button = nullptr;
    const platform::UISlider* slider = nullptr;
    const platform::UIScrollBar* scroll = nullptr;
    const platform::GuiPicture* picture = nullptr;
    const platform::UIText* label = nullptr;
    const platform::GuiLabel* caption = nullptr;
    const platform::VirtualJoystickPad* pad = nullptr;

    bool drawsAnything() const { return image || button || slider || scroll || picture || label || caption || pad; }
};

const platform::ComponentType* const kRectType = &platform::UIRect::staticType();
const platform::ComponentType* const kImageType = &platform::UIImage::staticType();
const platform::ComponentType* const kButtonType = &platform::UIButton::staticType();
const platform::ComponentType* const kSliderType = &platform::UISlider::staticType();
const platform::ComponentType* const kScrollType = &platform::UIScrollBar::staticType();
const platform::ComponentType* const kPictureType = &platform::GuiPicture::staticType();
const platform::ComponentType* const kTextType = &platform::UIText::staticType();
const platform::ComponentType* const kCaptionType = &platform::GuiLabel::staticType();
const platform::ComponentType* const kPadType = &platform::VirtualJoystickPad::staticType();
const platform::ComponentType* const kTerrainType = &platform::Terrain::staticType();

template <class T> void take(const platform::LogicComponent* c, const T*& slot) {
    if (!slot && c->enabled()) slot = static_cast<const T*>(c);
}

UiParts uiPartsOf(const platform::SceneObject& o) {
    UiParts p;
    for (const auto& component : o.components()) {
        const platform::LogicComponent* c = component.get();
        const platform::ComponentType* type = &c->type();
        if (type == kRectType)
            take(c, p.rect);
        else if (type == kImageType)
            take(c, p.image);
        else if (type == kButtonType)
            take(c, p.button);
        else if (type == kSliderType)
            take(c, p.slider);
        else if (type == kScrollType)
            take(c, p.scroll);
        else if (type == kPictureType)
            take(c, p.picture);
        else if (type == kTextType)
            take(c, p.label);
        else if (type == kCaptionType)
            take(c, p.caption);
        else if (type == kPadType)
            take(c, p.pad);
    }
    return p;
}

constexpr float kRunSpeed = 2.0f;       // metres a second across the ground: faster is a run
constexpr float kStillDistance = 1e-3f; // moving less than a millimetre in a frame is standing still

} // namespace

std::string_view poseName(Pose pose) {
    switch (pose) {
    case Pose::Running:
        return "running";
    case Pose::Lying:
        return "lying";
    case Pose::Standing:
        break;
    }
    return "standing";
}

void ViewBuilder::build(const platform::EngineContext& engine, glm::vec2 screen, View& out) {
    const platform::GameClock& clock = engine.clock();
    const bool sameScene = &engine.scene() == lastScene_ && lastTime_ >= 0.0 && clock.time() >= lastTime_;
    const double step = sameScene ? clock.time() - lastTime_ : clock.deltaTimePrecise();
    lastTime_ = clock.time();
    build(engine.scene(), engine.gui(), screen, static_cast<float>(step), out);
}

void ViewBuilder::build(platform::Scene& scene, const platform::Gui& gui, glm::vec2 screen, float step, View& out) {
    if (&scene != lastScene_) seen_.clear();
    lastScene_ = &scene;
    camera_ = ViewCamera::of(scene, screen);
    bounds_.of(camera_.viewProjection);
    out.screen_ = screen;
    out.step_ = step;
    out.frame_ = frames_++;
    out.fieldOfView_ = camera_.fieldOfView;
    out.thingCount_ = 0;
    out.uiCount_ = 0;

    eyeHolders_.clear();
    if (camera_.camera)
        for (const platform::SceneObject* o = &camera_.camera->object(); o; o = o->parent()) eyeHolders_.push_back(o);
    collectThings(scene, screen);
    collectBlockers(screen);
    for (const Candidate& c : candidates_)
        if (const float seen = exposure(c, screen); seen > 0.0f) addThing(c, seen, out);
    std::sort(out.things_.begin(), out.things_.begin() + static_cast<std::ptrdiff_t>(out.thingCount_),
              [](const Thing& a, const Thing& b) { return a.distance < b.distance; });

    // What was where, for the next view's `moved`.
    seenNext_.clear();
    for (const Candidate& c : candidates_) seenNext_.push_back({c.renderer, c.place()});
    std::sort(seenNext_.begin(), seenNext_.end(), [](const Seen& a, const Seen& b) { return a.renderer < b.renderer; });
    seen_.swap(seenNext_);

    collectUi(scene, gui, screen, out);
    dropCoveredThings(out);
}

void ViewBuilder::dropCoveredThings(View& out) {
    // Opaque 2D art (a menu's backdrop, the fade at its darkest) hides the world behind it.
    const auto covers = [](const UiElement& e, const ScreenRect& r) {
        return e.colour.a >= 0.999f && e.rect.x <= r.x && e.rect.y <= r.y && e.rect.x + e.rect.width >= r.x + r.width &&
               e.rect.y + e.rect.height >= r.y + r.height;
    };
    std::size_t kept = 0;
    for (std::size_t i = 0; i < out.thingCount_; ++i) {
        bool covered = false;
        for (std::size_t j = 0; j < out.uiCount_ && !covered; ++j) covered = covers(out.ui_[j], out.things_[i].rect);
        if (!covered) out.things_[kept++] = out.things_[i];
    }
    out.thingCount_ = kept;
}

bool ViewBuilder::holdsEye(const platform::SceneObject& object) const {
    return std::find(eyeHolders_.begin(), eyeHolders_.end(), &object) != eyeHolders_.end();
}

void ViewBuilder::listWhatIsOn(const platform::Scene& scene) {
    if (&scene == listedScene_ && scene.activityChanges() == listedAt_) return;
    listedScene_ = &scene;
    listedAt_ = scene.activityChanges();
    const platform::ComponentType* rendererType = &platform::Renderer::staticType();
    const platform::ComponentType* playerType = &platform::ShooterPlayer::staticType();
    drawnCount_ = 0;
    playersOn_.clear();
    // What draws UI has a rectangle: only where such objects hang is the hierarchy walked for it.
    uiHolders_.clear();
    uiTrailAt_ = ~std::uint64_t{0};
    for (const platform::LogicComponent* component : scene.components()) {
        const platform::ComponentType* type = &component->type();
        if (type == kRectType && component->object().activeInHierarchy()) uiHolders_.push_back(&component->object());
        if ((type != rendererType && type != playerType) || !component->isActiveAndEnabled()) continue;
        if (type == playerType) {
            playersOn_.push_back(static_cast<const platform::ShooterPlayer*>(component));
            continue;
        }
        if (drawnCount_ == drawn_.size()) drawn_.emplace_back();
        Drawn& d = drawn_[drawnCount_++];
        d.renderer = static_cast<const platform::Renderer*>(component);
        d.kept = {};
    }
    collidersOn_.clear();
    for (const platform::LogicComponent* component : scene.colliders()) {
        if (!component->isActiveAndEnabled()) continue;
        const platform::SceneObject* parent = component->object().parent();
        collidersOn_.push_back({component, parent && parent->getComponent<platform::Renderer>() ? parent : nullptr});
    }
}

void ViewBuilder::ViewBounds::of(const glm::mat4& viewProjection) {
    // A point's clip coordinates are its dot products with the rows of the projection; each bound
    // of the view is a sum of them.
    const auto row = [&viewProjection](int k) {
        return glm::vec4(viewProjection[0][k], viewProjection[1][k], viewProjection[2][k], viewProjection[3][k]);
    };
    const glm::vec4 x = row(0), y = row(1), w = row(3);
    planes[0] = w + x;
    planes[1] = w - x;
    planes[2] = w + y;
    planes[3] = w - y;
    planes[4] = w - glm::vec4(0.0f, 0.0f, 0.0f, ViewCamera::kNear);
    planes[5] = glm::vec4(0.0f, 0.0f, 0.0f, ViewCamera::kFar) - w;
    for (int i = 0; i < 6; ++i) slopes[i] = glm::length(glm::vec3(planes[i]));
}

bool ViewBuilder::outOfView(const glm::vec3& middle, float reach) const {
    // Wholly past one bound: its corners are at most the bound's slope times its reach nearer
    // than its middle. The reach is padded well past rounding.
    const float padded = reach * 1.01f + 0.01f;
    for (int i = 0; i < 6; ++i) {
        const glm::vec4& plane = bounds_.planes[i];
        if (glm::dot(glm::vec3(plane), middle) + plane.w + bounds_.slopes[i] * padded < 0.0f) return true;
    }
    return false;
}

void ViewBuilder::collectThings(platform::Scene& scene, glm::vec2 screen) {
    candidates_.clear();
    const ScreenRect whole{0.0f, 0.0f, screen.x, screen.y};
    listWhatIsOn(scene);
    // The first live player's fade, for the 2D layer.
    fade_ = 0.0f;
    for (const platform::ShooterPlayer* player : playersOn_)
        if (player->isActiveAndEnabled()) {
            fade_ = player->fadeAlpha;
            break;
        }
    for (std::size_t i = 0; i < drawnCount_; ++i) {
        Drawn& d = drawn_[i];
        const platform::Renderer* r = d.renderer;
        if (!r->isVisible() || holdsEye(r->object())) continue;
        // Bounded by what is drawn: a model's parts as posed (a body lies as its parts lie), or
        // the plain shape.
        if (platform::ModelLibrary::keep(*r, d.kept)) settle(d);
        const platform::ModelLibrary::DrawnBox& box = d.kept.box();
        if (box.local.empty || outOfView(d.middle, d.reach)) continue;
        Candidate c;
        c.drawn = &d;
        c.renderer = r;
        c.model = box.model;
        c.frame = box.frame;
        c.middle = d.middle;
        for (int k = 0; k < 3; ++k) c.half[k] = d.half[k];
        if (!projectBox(camera_.viewProjection, c.middle, c.half, screen, c.rect, c.nearest)) continue;
        if (c.nearest > ViewCamera::kFar || !overlaps(c.rect, whole)) continue;
        c.distance = glm::length(c.middle - camera_.eye);
        c.drawnAt = camera_.project(c.middle, screen);
        c.centre = c.drawnAt ? *c.drawnAt : clipped(c.rect, screen).centre();
        candidates_.push_back(c);
    }
}

void ViewBuilder::settle(Drawn& d) {
    const platform::ModelLibrary::DrawnBox& box = d.kept.box();
    d.solidKnown = false;
    if (box.local.empty) return;
    const glm::vec3 half = (box.local.max - box.local.min) * 0.5f;
    d.middle = glm::vec3(platform::product(box.frame, glm::vec4(box.local.centre(), 1.0f)));
    d.reach = 0.0f;
    for (int i = 0; i < 3; ++i) {
        d.half[i] = glm::vec3(box.frame[i]) * half[i];
        d.length[i] = glm::length(d.half[i]);
        d.reach += d.length[i];
    }
    d.longest = longestOf(d.length);
    d.second = longestOf(d.length, d.longest);
}

void ViewBuilder::collectBlockers(glm::vec2 screen) {
    blockers_.clear();
    for (const Candidate& c : candidates_) {
        if (drawnColour(*c.renderer).a < 0.999f) continue; // see-through
        Drawn& d = *c.drawn;
        if (!d.solidKnown) {
            d.solid = solidOf(*d.renderer, c.model, c.frame, d.middle, d.half, d.length);
            d.solidBounds = d.solid.bounds();
            d.solidKnown = true;
        }
        blockers_.push_back({d.solid, d.solidBounds, c.rect, c.nearest, c.renderer});
    }
    // Solid colliders the window draws as plain shapes (objects without any renderer), and the
    // ground. What is off the screen cannot stand between the eye and a point on it.
    const ScreenRect whole{0.0f, 0.0f, screen.x, screen.y};
    for (ColliderOn& on : collidersOn_) {
        const auto* collider = static_cast<const platform::Collider*>(on.collider);
        if (!collider->isActiveAndEnabled() || collider->isTrigger) continue;
        const platform::SceneObject& o = collider->object();
        if (&collider->type() != kTerrainType) {
            if (holdsEye(o)) continue;
            // Its own renderer and its parent's stay while the list does (a renderer added or
            // taken away lists the colliders again); what it hangs from may not. Further up it
            // is asked again when the object moved or hangs elsewhere (its transform count goes
            // up either way).
            if (on.drawnParent && o.parent() == on.drawnParent) continue;
            if (const std::uint32_t moves = o.transformChanges(); !on.known || moves != on.moves) {
                on.drawnByRenderer = false;
                for (const platform::SceneObject* p = &o; p && !on.drawnByRenderer; p = p->parent())
                    on.drawnByRenderer = p->getComponent<platform::Renderer>() != nullptr;
                on.moves = moves;
                on.known = true;
            }
            if (on.drawnByRenderer) continue;
        }
        const platform::Shape solid = collider->worldShape();
        if (solid.kind == platform::Shape::Kind::None) continue;
        Blocker b{solid, solid.bounds(), {}, 0.0f, nullptr};
        const glm::vec3 half = b.bounds.extents();
        const glm::vec3 axes[3] = {{half.x, 0, 0}, {0, half.y, 0}, {0, 0, half.z}};
        if (!projectBox(camera_.viewProjection, b.bounds.center(), axes, screen, b.rect, b.nearest)) continue;
        if (overlaps(b.rect, whole)) blockers_.push_back(b);
    }
}

float ViewBuilder::exposure(const Candidate& c, glm::vec2 screen) {
    // Only what is drawn over it and reaches nearer than its middle can hide it.
    inTheWay_.clear();
    for (const Blocker& b : blockers_)
        if (b.renderer != c.renderer && b.nearest < c.distance && overlaps(b.rect, c.rect)) inTheWay_.push_back(&b);
    if (inTheWay_.empty()) return 1.0f;
    // Its middle, and four points most of the way to its edges along the two longest axes of
    // its drawn box (up and across a standing figure, along and across a lying one).
    const glm::vec3 along = c.half[c.drawn->longest] * 0.8f, across = c.half[c.drawn->second] * 0.8f;
    const glm::vec3 points[5] = {c.middle, c.middle + along, c.middle - along, c.middle + across, c.middle - across};
    int looked = 0, seen = 0;
    for (int i = 0; i < 5; ++i) {
        const glm::vec3& p = points[i];
        const auto at = i == 0 ? c.drawnAt : camera_.project(p, screen); // the middle's is known
        if (!at || at->x < 0.0f || at->y < 0.0f || at->x > screen.x || at->y > screen.y) continue;
        ++looked;
        if (inSight(p)) ++seen;
    }
    // Only its edge is on the screen: looked at through its middle.
    if (looked == 0) return inSight(c.middle) ? 1.0f : 0.0f;
    return static_cast<float>(seen) / static_cast<float>(looked);
}

bool ViewBuilder::inSight(const glm::vec3& point) const {
    const glm::vec3 toPoint = point - camera_.eye;
    const float length = glm::length(toPoint);
    if (length < 1e-4f) return true;
    const glm::vec3 direction = toPoint / length;
    // A blocker must be hit a little short of the point: the thing's own neighbours touching it
    // (a soldier on the ground) do not hide it.
    const float reach = length - 0.05f;
    for (const Blocker* b : inTheWay_) {
        if (!b->bounds.rayEntry(camera_.eye, direction, reach)) continue;
        if (platform::raycast(b->shape, camera_.eye, direction, reach)) return false;
    }
    return true;
}

bool ViewBuilder::movedSinceLastView(const platform::Renderer* renderer, const glm::vec3& place) const {
    const auto it = std::lower_bound(seen_.begin(), seen_.end(), renderer,
                                     [](const Seen& s, const platform::Renderer* r) { return s.renderer < r; });
    if (it == seen_.end() || it->renderer != renderer) return false;
    return glm::length(place - it->place) > kStillDistance;
}

void ViewBuilder::addThing(const Candidate& c, float exposed, View& out) {
    const platform::Renderer& r = *c.renderer;
    Thing t;
    t.rect = clipped(c.rect, out.screen_);
    t.centre = c.centre;
    t.distance = c.distance;
    t.model = r.model;
    t.shape = platform::enumNames(r.shape)[static_cast<std::size_t>(r.shape)];
    t.texture = r.material ? std::string_view(r.material->mainTexture) : std::string_view();
    t.colour = drawnColour(r);
    t.moved = movedSinceLastView(c.renderer, c.place());
    t.exposed = exposed;
    // A figure (a person's model, or a plain capsule) lies when the longest side of what is drawn
    // of it leans more than 60 degrees from upright; another model when its own up does.
    const bool person = c.model ? c.model->extent == glm::vec3(0.0f) : r.shape == RendererShape::Capsule;
    const bool figure = person || c.model;
    const glm::vec3 up = person ? c.half[c.drawn->longest] : glm::vec3(c.frame[1]);
    const float upLength = glm::length(up);
    if (figure && upLength > 0.0f && std::fabs(up.y / upLength) < 0.5f) {
        t.pose = Pose::Lying;
    } else if (figure) {
        bool running = playsARun(r.object());
        if (!running && t.moved && out.step_ > 0.0f) {
            const auto it = std::lower_bound(seen_.begin(), seen_.end(), c.renderer,
                                             [](const Seen& s, const platform::Renderer* x) { return s.renderer < x; });
            const glm::vec3 d = c.place() - it->place;
            running = std::sqrt(d.x * d.x + d.z * d.z) / out.step_ >= kRunSpeed;
        }
        if (running) t.pose = Pose::Running;
    }
    if (out.thingCount_ == out.things_.size())
        out.things_.push_back(t);
    else
        out.things_[out.thingCount_] = t;
    ++out.thingCount_;
}

UiElement& ViewBuilder::addElement(View& out, std::string_view raw) {
    if (out.uiCount_ == out.ui_.size()) out.ui_.emplace_back();
    if (out.uiCount_ == out.texts_.size()) out.texts_.emplace_back();
    UiElement& e = out.ui_[out.uiCount_];
    e = UiElement{};
    plainText(raw, out.texts_[out.uiCount_]);
    ++out.uiCount_;
    return e;
}

void ViewBuilder::keepUiTrail() {
    // A holder hung elsewhere, or below a parent hung elsewhere, has a higher transform count
    // (and no count goes down): the same sum, the same trail.
    std::uint64_t moves = 0;
    for (const platform::SceneObject* o : uiHolders_) moves += o->transformChanges();
    if (moves == uiTrailAt_) return;
    uiTrailAt_ = moves;
    uiTrail_.clear();
    for (const platform::SceneObject* o : uiHolders_)
        for (const platform::SceneObject* p = o; p; p = p->parent()) uiTrail_.push_back(p);
    std::sort(uiTrail_.begin(), uiTrail_.end());
    uiTrail_.erase(std::unique(uiTrail_.begin(), uiTrail_.end()), uiTrail_.end());
}

void ViewBuilder::collectUiObject(const platform::SceneObject& object, glm::vec2 screen, View& out) {
    // Whether it is on the trail first: that does not touch the object (most are not).
    if (!std::binary_search(uiTrail_.begin(), uiTrail_.end(), &object) || !object.activeSelf()) return;
    if (const UiParts p = uiPartsOf(object); p.rect && p.drawsAnything()) {
        std::string_view words;
        if (p.label && p.label->color.a > 0.0f)
            words = p.label->text;
        else if (p.caption)
            words = p.caption->text;
        UiElement& e = addElement(out, words);
        const platform::Rect r = p.rect->screenRect(screen);
        e.rect = {r.x, r.y, r.width, r.height};
        // The art as the window draws it (the same rule, view/PictureArt).
        if (p.image) {
            e.colour = p.image->color;
            e.art = pictureArt(object, p.image->texture);
        } else if (p.picture) {
            e.colour = p.picture->color * 2.0f; // half grey is the picture as it is
            e.art = pictureArt(object, p.picture->texture);
        } else if (p.pad) {
            e.colour = glm::vec4(1.0f); // an aim pad without a picture of its own shows its art
            e.art = pictureArt(object, nullptr);
        } else if (p.button) {
            e.colour =
                p.button->interactable ? glm::vec4(0.2f, 0.28f, 0.41f, 0.9f) : glm::vec4(0.27f, 0.27f, 0.3f, 0.78f);
        }
        if (p.button) {
            e.button = true;
            e.dimmed = !p.button->interactable;
        }
        if (p.slider) {
            const float range = p.slider->maxValue - p.slider->minValue;
            e.knob = std::clamp(range != 0.0f ? (p.slider->value - p.slider->minValue) / range : 0.0f, 0.0f, 1.0f);
            e.dimmed = e.dimmed || !p.slider->interactable;
        } else if (p.scroll) {
            e.knob = std::clamp(p.scroll->value, 0.0f, 1.0f);
            e.dimmed = e.dimmed || !p.scroll->interactable;
        }
    }
    for (const auto& child : object.children()) collectUiObject(*child, screen, out);
}

void ViewBuilder::collectUi(platform::Scene& scene, const platform::Gui& gui, glm::vec2 screen, View& out) {
    keepUiTrail();
    for (const auto& root : scene.roots()) collectUiObject(*root, screen, out);
    using Kind = platform::GuiDraw::Kind;
    for (const platform::GuiDraw& d : gui.draws()) {
        const bool inked = (d.textColor * d.color).a > 0.0f && d.kind != Kind::Texture;
        UiElement& e = addElement(out, inked ? std::string_view(d.text) : std::string_view());
        e.source = UiElement::Source::Gui;
        // The immediate GUI's rectangles run from the top-left.
        e.rect = {d.rect.x, screen.y - d.rect.y - d.rect.height, d.rect.width, d.rect.height};
        // The faces as the window paints them, tinted by the GUI's colour; a label has none.
        switch (d.kind) {
        case Kind::Label:
            break;
        case Kind::Box:
            e.colour = glm::vec4(0.05f, 0.05f, 0.08f, 0.6f) * d.color;
            break;
        case Kind::Button:
            e.colour = glm::vec4(0.24f, 0.3f, 0.4f, 0.92f) * d.color;
            e.button = true;
            break;
        case Kind::Texture:
            e.colour = d.color;
            e.art = d.texture;
            break;
        }
    }
    // The player's fade to black on a restart covers everything.
    if (fade_ > 0.0f) {
        UiElement& e = addElement(out);
        e.source = UiElement::Source::Fade;
        e.rect = {0.0f, 0.0f, screen.x, screen.y};
        e.colour = {0.0f, 0.0f, 0.0f, fade_};
    }
    // The texts' room may have moved as it grew: point at it now that it is whole.
    for (std::size_t i = 0; i < out.uiCount_; ++i) out.ui_[i].text = out.texts_[i];
}

} // namespace view
