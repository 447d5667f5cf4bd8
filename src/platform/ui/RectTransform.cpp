/*
 * Derives a rectangle's size and placement from its parent's rectangle. Nothing is cached: each
 * call climbs the parents until one has no RectTransform, which counts as size zero.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(RectTransform)

const RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::size() const {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2{0.0f};
    // With a parent 200 wide, anchors at 0.25 and 0.75 and a sizeDelta of 10, the width is 200 *
    // 0.5 + 10 = 110.
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    // The pivot is the origin: a width of 100 with pivot 0.25 runs from -25 to 75.
    return Rect{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return Vector2{0.0f};
    const Rect p = parent->rect();
    // The pivot picks the point between the anchors: 0.25 and 0.75 with pivot 0.5 give 0.5.
    const Vector2 fraction = anchorMin + (anchorMax - anchorMin) * pivot;
    return Vector2{p.x + p.width * fraction.x, p.y + p.height * fraction.y};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& local = transform().localPosition();
    return Vector2{local.x, local.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
    const Vector2 local = p + AnchorReference();
    // Only x and y come from the anchored position; the depth is kept.
    transform().SetLocalPosition({local.x, local.y, transform().localPosition().z});
}

}  // namespace platform
