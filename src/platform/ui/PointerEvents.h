#pragma once

// The pointer events the event system delivers to user-interface components. A component takes
// an event by deriving from its handler interface beside its Behaviour base.

#include "platform/core/Math.h"

namespace platform {

/// One pointer event, in screen pixels from the lower-left corner.
struct PointerEventData {
    int pointerId = 0;         // the finger; 0 is the primary pointer
    Vector2 position{0.0f};    // where the pointer is now
    Vector2 pressPosition{0.0f};  // where it went down
    Vector2 delta{0.0f};       // movement since the previous event of this press
};

/// Takes the press of a pointer on its object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// The pointer went down on the object.
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

/// Takes the release of a pointer that went down on its object.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// The pointer that went down on the object went up, or left it for a drag elsewhere.
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

/// Takes a press and release on its object that no drag elsewhere took over.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// A completed click.
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

/// Takes the start of a drag that began on its object.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    /// The first movement of a press, before its first OnDrag.
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

/// Takes each movement of a drag that began on its object.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// One movement of the pointer while dragging.
    virtual void OnDrag(const PointerEventData& data) = 0;
};

/// Takes the end of a drag that began on its object.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    /// The pointer went up after dragging.
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace platform
