#include "platform/ui/UiSystem.hpp"

#include "platform/core/EngineContext.hpp"
#include "platform/core/Scene.hpp"
#include "platform/services/Input.hpp"
#include "platform/services/Log.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIScrollBar.hpp"
#include "platform/ui/UISlider.hpp"

namespace platform {

namespace {
bool isRect(const LogicComponent* c) { return &c->type() == &UIRect::staticType(); }

// The rectangle of `object`'s first enabled UIRect, when it is shown and has one.
const UIRect* shownRect(const SceneObject& object) {
    for (const auto& c : object.components())
        if (isRect(c.get()) && c->isActiveAndEnabled()) return static_cast<const UIRect*>(c.get());
    return nullptr;
}

bool over(const SceneObject& object, glm::vec2 point, glm::vec2 screen) {
    const UIRect* r = shownRect(object);
    return r && r->screenRect(screen).contains(point);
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
    running_.swap(pending_);
    for (const Pending& p : running_) runPending(scene, p);
    running_.clear();
    handleTouches(scene, input);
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

UIButton* UiSystem::buttonAt(const Scene& scene, glm::vec2 point, glm::vec2 screen) {
    UIButton* found = nullptr;
    for (LogicComponent* c : scene.components()) {
        if (!isRect(c) || !c->isActiveAndEnabled()) continue;
        if (!static_cast<const UIRect*>(c)->screenRect(screen).contains(point)) continue;
        if (auto* button = c->object().getComponent<UIButton>(); button && button->pressable()) found = button;
    }
    return found;
}

SceneObject* UiSystem::rectObjectAt(const Scene& scene, glm::vec2 point, glm::vec2 screen) {
    SceneObject* found = nullptr;
    for (LogicComponent* c : scene.components())
        if (isRect(c) && c->isActiveAndEnabled() && static_cast<const UIRect*>(c)->screenRect(screen).contains(point))
            found = &c->object();
    return found;
}

void UiSystem::handleTouches(const Scene& scene, const Input& input) {
    const glm::vec2 screen = input.screen();
    for (const Touch& t : input.touches()) {
        switch (t.phase) {
        case TouchPhase::Began: {
            release(t.id); // a Began without an end before it starts afresh
            HeldTouch h{t.id, {}, {}};
            if (UIButton* b = buttonAt(scene, t.position, screen)) h.button = refTo(b);
            if (SceneObject* o = rectObjectAt(scene, t.position, screen)) h.tapObject = o->ref();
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
            if (button && button->pressable() && over(button->object(), t.position, screen)) button->click();
            if (tapObject && !tapObject->destroyed() && tapObject->activeInHierarchy() &&
                over(*tapObject, t.position, screen))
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
