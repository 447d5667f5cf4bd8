#pragma once

#include "platform/core/FieldTypes.h"
#include "platform/core/GameObject.h"

namespace platform {

/// The rectangle of a user-interface object, beside its Transform. The position lives in the
/// Transform: the anchored position is the local position measured from the anchor reference
/// point in the parent's rectangle instead of from the parent's pivot. Sizes are in canvas units.
class RectTransform : public Component {
    PL_COMPONENT(RectTransform, Component)
    PL_FIELDS(anchorMin, anchorMax, pivot, sizeDelta)

    /// Lower-left anchor, as a fraction of the parent's rectangle [Limit: 0..1 each].
    Vector2 anchorMin{0.5f, 0.5f};
    /// Upper-right anchor, as a fraction of the parent's rectangle [Limit: 0..1 each].
    Vector2 anchorMax{0.5f, 0.5f};
    /// The point the object is placed by, as a fraction of its own rectangle.
    Vector2 pivot{0.5f, 0.5f};
    /// The size beyond the span of the anchors.
    Vector2 sizeDelta{100.0f, 100.0f};

    /// The pivot's position relative to the anchor reference point.
    Vector2 anchoredPosition() const;
    /// Moves the object (through its Transform) so its pivot is `p` from the anchor reference point.
    void SetAnchoredPosition(const Vector2& p);
    /// Width and height: the parent's size over the anchor span, plus sizeDelta.
    Vector2 size() const;
    /// The rectangle in local coordinates, relative to the pivot.
    Rect rect() const;

private:
    /// Where anchored position zero lies in the parent's local coordinates.
    Vector2 AnchorReference() const;
    const RectTransform* ParentRect() const;
};

}  // namespace platform
