#include "platform/ui/UiSystem.hpp"

#include "platform/core/EngineContext.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/Input.hpp"
#include "platform/services/Log.hpp"
#include "platform/ui/GuiLabel.hpp"
#include "platform/ui/GuiPicture.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIScrollBar.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIText.hpp"

namespace platform {

namespace {
bool isRect(const LogicComponent* c) { return &c->type() == &UIRect::staticType(); }

// Whether an element of an active object takes touches: an enabled button, or an enabled image
// or text marked as a touch target.
bool takesTouches(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        const ComponentType* t = &c->type();
        if (t == &UIButton::staticType()) return true;
        if (t == &UIImage::staticType() && static_cast<const UIImage*>(c.get())->raycastTarget) return true;
        if (t == &UIText::staticType() && static_cast<const UIText*>(c.get())->raycastTarget) return true;
    }
    return false;
}

// Whether an active object shows an on-screen GUI picture or text, which a finger can tap.
bool showsGuiElement(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        const ComponentType* t = &c->type();
        if (t == &GuiPicture::staticType() || t == &GuiLabel::staticType()) return true;
    }
    return false;
}

// Whether the first enabled UIRect of an active object holds the point.
bool rectHolds(const SceneObject& object, glm::vec2 point, glm::vec2 screen) {
    for (const auto& c : object.components())
        if (isRect(c.get()) && c->enabled())
            return static_cast<const UIRect*>(c.get())->screenRect(screen).contains(point);
    return false;
}

// Walks the active objects in draw order; what is met later is drawn over what came before.
void walk(SceneObject& object, glm::vec2 point, glm::vec2 screen, UiSystem::Hit& hit) {
    if (!object.activeSelf() || object.destroyed()) return;
    if (rectHolds(object, point, screen)) {
        hit.rect = &object;
        const bool takes = takesTouches(object);
        if (takes) hit.target = &object;
        if (takes || showsGuiElement(object)) hit.shown = &object;
    }
    for (const auto& child : object.children()) walk(*child, point, screen, hit);
}
} // namespace

UiSystem::UiSystem() {
    pending_.reserve(16);
    running_.reserve(16);
    held_.reserve(16);
    tapScratch_.reserve(16);
}

void UiSystem::queuePress(SceneObject& object) {
    pending_.push_back({object.ref(), Pending::Kind::Press, 0.0f, object.path()});
}

void UiSystem::queueValue(SceneObject& object, float value) {
    pending_.push_back({object.ref(), Pending::Kind::Value, value, object.path()});
}

void UiSystem::queueTap(SceneObject& object) {
    pending_.push_back({object.ref(), Pending::Kind::Tap, 0.0f, object.path()});
}

void UiSystem::dispatch(Scene& scene, const Input& input) {
    if (!pending_.empty()) {
        running_.swap(pending_);
        for (const Pending& p : running_) runPending(scene, p);
        running_.clear();
    }
    if (!input.touches().empty()) handleTouches(scene, input);
}

void UiSystem::runPending(Scene& scene, const Pending& p) {
    static constexpr const char* kWhat[] = {"press", "slider change", "tap"};
    const char* what = kWhat[static_cast<int>(p.kind)];
    SceneObject* object = p.object.get();
    if (!object || object->destroyed()) {
        scene.engine().log().write(std::string(what) + " on " + p.path + ": the object no longer exists; nothing done");
        return;
    }
    switch (p.kind) {
    case Pending::Kind::Press: {
        auto* button = object->getComponent<UIButton>();
        if (!button) {
            scene.engine().log().write("press on " + p.path + ": the object has no UIButton; nothing done");
            return;
        }
        if (button->pressable()) button->click();
        return;
    }
    case Pending::Kind::Value: {
        if (auto* slider = object->getComponent<UISlider>()) {
            if (slider->interactable && slider->isActiveAndEnabled()) slider->setValue(p.value);
            return;
        }
        if (auto* bar = object->getComponent<UIScrollBar>()) {
            if (bar->interactable && bar->isActiveAndEnabled()) bar->setValue(p.value);
            return;
        }
        scene.engine().log().write("slider change on " + p.path +
                                   ": the object has no UISlider or UIScrollBar; nothing done");
        return;
    }
    case Pending::Kind::Tap:
        deliverTap(*object);
        return;
    }
}

void UiSystem::deliverTap(SceneObject& object) {
    // A copy: a tap may add components to the object.
    tapScratch_.clear();
    for (const auto& c : object.components()) tapScratch_.push_back(c.get());
    for (LogicComponent* c : tapScratch_)
        if (c->isActiveAndEnabled()) c->onTapReleased();
}

UiSystem::Hit UiSystem::hitAt(const Scene& scene, glm::vec2 point, glm::vec2 screen) {
    Hit hit;
    for (const auto& root : scene.roots()) walk(*root, point, screen, hit);
    // An image or label inside a button presses that button.
    for (SceneObject* o = hit.target; o && !hit.button; o = o->parent())
        if (auto* b = o->getComponent<UIButton>(); b && b->enabled()) hit.button = b;
    return hit;
}

UIButton* UiSystem::buttonAt(const Scene& scene, glm::vec2 point, glm::vec2 screen) {
    UIButton* b = hitAt(scene, point, screen).button;
    return b && b->pressable() ? b : nullptr;
}

SceneObject* UiSystem::worldObjectAt(Scene& scene, glm::vec2 point, glm::vec2 screen) {
    Camera* camera = Camera::main(scene);
    if (!camera) return nullptr;
    const glm::vec3 eye = camera->object().position();
    auto hit = scene.engine().physics().raycast(scene, eye, camera->screenDirection(point, screen));
    return hit ? &hit->collider->object() : nullptr;
}

SceneObject* UiSystem::tapObjectAt(Scene& scene, glm::vec2 point, glm::vec2 screen) {
    const Hit hit = hitAt(scene, point, screen);
    // What is drawn there comes first; a bare rectangle (a layout frame) lets the finger through
    // to the world, and catches the tap itself only when the world has nothing there.
    if (hit.shown) return hit.shown;
    if (SceneObject* o = worldObjectAt(scene, point, screen)) return o;
    return hit.rect;
}

void UiSystem::handleTouches(Scene& scene, const Input& input) {
    const glm::vec2 screen = input.screen();
    for (const Touch& t : input.touches()) {
        switch (t.phase) {
        case TouchPhase::Began: {
            release(t.id); // a Began without an end before it starts afresh
            const Hit hit = hitAt(scene, t.position, screen);
            HeldTouch h{t.id, {}, {}};
            if (hit.button) h.button = refTo(hit.button);
            if (SceneObject* o = tapObjectAt(scene, t.position, screen)) h.tapObject = o->ref();
            held_.push_back(std::move(h));
            break;
        }
        case TouchPhase::Ended: {
            HeldTouch* h = held(t.id);
            if (!h) break;
            // Destruction waits for the frame's end, so these stay valid while the click runs.
            UIButton* button = h->button.get();
            SceneObject* tapObject = h->tapObject.get();
            release(t.id);
            // The lift counts only over what the finger went down on, still topmost there.
            const Hit now = hitAt(scene, t.position, screen);
            if (button && now.button == button && button->pressable()) button->click();
            if (tapObject && !tapObject->destroyed() && tapObject->activeInHierarchy() &&
                tapObjectAt(scene, t.position, screen) == tapObject)
                deliverTap(*tapObject);
            break;
        }
        case TouchPhase::Canceled:
            release(t.id);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            break;
        }
    }
}

UiSystem::HeldTouch* UiSystem::held(int id) {
    for (auto& h : held_)
        if (h.id == id) return &h;
    return nullptr;
}

void UiSystem::release(int id) {
    for (std::size_t i = 0; i < held_.size(); ++i)
        if (held_[i].id == id) {
            held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

} // namespace platform
