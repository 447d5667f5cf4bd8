#pragma once

#include <climits>

#include "platform/core/World.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

/// Delivers pointer presses, drags and releases to the user-interface components of the object
/// they land on, and tells whether the pointer is over such an object. The input scripts name
/// the object a press lands on; nothing is laid out or hit-tested in pixels.
///
/// An event goes to the nearest object, from the one pressed up through its parents, with an
/// active and enabled component taking it, and there to every such component. The first
/// movement of a press begins a drag on the nearest drag handler; when that is another object
/// than the one pressed, the press is released and no click follows.
class EventSystem final : public WorldSystem {
public:
    explicit EventSystem(World& world) : world_(world) {}

    /// The current world's event system.
    static EventSystem& current();

    /// True from the frame a press on a user-interface object is seen through its release frame.
    bool IsPointerOverGameObject() const;

    /// A press on `target` (null: not on the user interface), first seen in frame `frame`.
    void PointerDown(GameObject* target, const PointerEventData& data, int frame);
    /// A movement of the pressed pointer.
    void PointerMove(const PointerEventData& data);
    /// The release of the press, seen in frame `frame`.
    void PointerUp(const PointerEventData& data, int frame);

    /// Active, with every canvas above it enabled, and under no canvas group that blocks raycasts.
    static bool IsRaycastable(const GameObject& object);

private:
    World& world_;
    Ref<GameObject> pressed_;   // took the press, and gets its release and click
    Ref<GameObject> clicked_;   // would take a click of this press
    Ref<GameObject> dragged_;   // takes the drag, once one began
    bool overUI_ = false;
    bool dragging_ = false;
    int overFrom_ = INT_MAX, overUntil_ = INT_MAX;
};

}  // namespace platform
