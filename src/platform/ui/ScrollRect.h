#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace platform {

/// A scroll view: drags move its content inside the viewport. The normalised position runs
/// 0..1 over the part of the content that does not fit: x 0 shows the left edge, y 1 the top,
/// with the content anchored at the viewport's top left. On an axis where everything fits the
/// position is kept as set and moves nothing.
class ScrollRect : public Behaviour, public IDragHandler {
    PL_COMPONENT(ScrollRect, Behaviour)
    PL_FIELDS(content, viewport, horizontal, vertical, onValueChanged)

    Ref<RectTransform> content;
    /// The visible area; the scroll view's own rectangle when not set.
    Ref<RectTransform> viewport;
    /// Whether drags move the content along each axis.
    bool horizontal = true;
    bool vertical = true;
    /// Runs with the normalised position after a frame in which the content moved.
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    /// Moves the content to show the given normalised position (not clamped).
    void SetNormalizedPosition(const Vector2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    /// Ends any movement of the view's own. The content moves only with drags here, so there is none.
    void StopMovement() {}

    void Start() override;
    /// Tells onValueChanged when the content moved this frame, whoever moved it.
    void LateUpdate() override;

    /// Moves the content by the drag's movement along the axes that scroll.
    void OnDrag(const PointerEventData& data) override;

private:
    /// How far the content outgrows the viewport along each axis (0 where it fits).
    Vector2 HiddenSize() const;

    Vector2 normalized_{0.0f, 1.0f};
    Vector2 lastContentPosition_{0.0f};
    Vector2 lastNormalized_{0.0f, 1.0f};
};

}  // namespace platform
