/*
 * Turns the press, movement and release of a pointer into calls on handler components. PointerDown
 * chooses the objects for the press, the click and the drag, and the later calls work from those
 * three references, wherever the pointer has moved since. PointerUp clears them, so a movement
 * outside a press reaches nobody.
 */
#include "platform/ui/EventSystem.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {
namespace {

// A component that is no Behaviour has no enabled state to ask about and takes events as it is.
bool Takes(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    return !b || b->isActiveAndEnabled();
}

/// The nearest object from `start` up whose components take events of `Handler`.
template <typename Handler>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        for (Component* c : t->gameObject().components())
            if (dynamic_cast<Handler*>(c) && Takes(*c)) return &t->gameObject();
    return nullptr;
}

/// Runs `call` on every component of `object` that takes events of `Handler`.
template <typename Handler, typename Call>
void Execute(GameObject* object, Call&& call) {
    if (!object) return;
    // Handlers may add or remove components; walk the ones present now.
    for (Component* c : object->components())
        if (auto* h = dynamic_cast<Handler*>(c); h && c->IsAlive() && Takes(*c)) call(*h);
}

}  // namespace

EventSystem& EventSystem::current() { return World::Current().GetOrAddSystem<EventSystem>(); }

bool EventSystem::IsPointerOverGameObject() const {
    // Both ends count: a press seen in frame 10 and released in frame 14 gives true from 10
    // through 14. Until the release the upper end is INT_MAX.
    const int frame = world_.frameCount();
    return overUI_ && overFrom_ <= frame && frame <= overUntil_;
}

bool EventSystem::IsRaycastable(const GameObject& object) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return false;
    // A disabled canvas leaves its object active, so the check above does not catch it and each
    // level has to be looked at.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const Canvas* canvas : t->gameObject().GetComponents<Canvas>())
            if (!canvas->enabled()) return false;
    return CanvasGroup::GroupsAllow(object, &CanvasGroup::blocksRaycasts);
}

void EventSystem::PointerDown(GameObject* target, const PointerEventData& data, int frame) {
    pressed_.Reset();
    clicked_.Reset();
    dragged_.Reset();
    dragging_ = false;
    overUI_ = target && IsRaycastable(*target);
    overFrom_ = frame;
    overUntil_ = INT_MAX;
    // The references were cleared above, so the movements and release of a press off the user
    // interface find no handler.
    if (!overUI_) return;
    GameObject* down = FindHandler<IPointerDownHandler>(target);
    GameObject* click = FindHandler<IPointerClickHandler>(target);
    // Without a press handler the click handler's object counts as pressed, or PointerUp would
    // find nothing to click.
    pressed_ = down ? down : click;
    clicked_ = click;
    dragged_ = FindHandler<IDragHandler>(target);
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerMove(const PointerEventData& data) {
    if (!dragged_) return;
    if (!dragging_) {
        dragging_ = true;
        Execute<IBeginDragHandler>(dragged_.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Dragging a button inside a scroll view releases the button and forgets it, so PointerUp
        // sends it no click. An object that takes both the press and the drag stays pressed and
        // can still be clicked.
        if (pressed_ != dragged_) {
            Execute<IPointerUpHandler>(pressed_.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            pressed_.Reset();
        }
    }
    Execute<IDragHandler>(dragged_.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(const PointerEventData& data, int frame) {
    overUntil_ = frame;
    if (GameObject* pressed = pressed_.get()) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // The reference is read again because the release handlers ran in between. The objects
        // must also match: a press taken by a child and a click handler on its parent make no
        // click.
        if (pressed_ && pressed_ == clicked_)
            Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (dragging_)
        Execute<IEndDragHandler>(dragged_.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    pressed_.Reset();
    clicked_.Reset();
    dragged_.Reset();
    dragging_ = false;
}

}  // namespace platform
