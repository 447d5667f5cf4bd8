/*
 * Scrolls content by drags or by a normalised position, and reports changes once a frame. The
 * content's anchored position is the real state; normalized_ answers only for an axis with nothing
 * hidden, or when there is no content.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(ScrollRect)

Vector2 ScrollRect::HiddenSize() const {
    if (!content) return Vector2{0.0f};
    const RectTransform* view = viewport ? viewport.get() : GetComponent<RectTransform>();
    const Vector2 viewSize = view ? view->size() : Vector2{0.0f};
    const Vector2 hidden = content->size() - viewSize;
    return {std::max(hidden.x, 0.0f), std::max(hidden.y, 0.0f)};
}

Vector2 ScrollRect::normalizedPosition() const {
    Vector2 n = normalized_;
    const Vector2 hidden = HiddenSize();
    if (!content) return n;
    const Vector2 p = content->anchoredPosition();
    // Content of 500 in a view of 200 hides 300 on an axis: x at -150 gives 0.5, and y at 75 gives
    // 1 - 0.25 = 0.75.
    if (hidden.x > 0) n.x = -p.x / hidden.x;
    if (hidden.y > 0) n.y = 1 - p.y / hidden.y;
    return n;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    // Stored before the early return, so an axis where everything fits still reads back what was
    // set.
    normalized_ = position;
    const Vector2 hidden = HiddenSize();
    if (!content || (hidden.x <= 0 && hidden.y <= 0)) return;
    Vector2 p = content->anchoredPosition();
    if (hidden.x > 0) p.x = -position.x * hidden.x;
    if (hidden.y > 0) p.y = (1 - position.y) * hidden.y;
    content->SetAnchoredPosition(p);
}

void ScrollRect::Start() {
    // Taking the starting values here keeps the first LateUpdate from reporting the initial layout
    // as a change.
    if (content) lastContentPosition_ = content->anchoredPosition();
    lastNormalized_ = normalizedPosition();
}

void ScrollRect::LateUpdate() {
    const Vector2 p = content ? content->anchoredPosition() : Vector2{0.0f};
    const Vector2 n = normalizedPosition();
    // Both are compared, since a change of size alters the normalised position without moving the
    // content.
    if (p == lastContentPosition_ && n == lastNormalized_) return;
    lastContentPosition_ = p;
    // Stored before the listeners run, so a listener that moves the content causes another report
    // next frame, not a nested one.
    lastNormalized_ = n;
    onValueChanged.Invoke(n);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!content) return;
    Vector2 p = content->anchoredPosition();
    if (horizontal) p.x += data.delta.x;
    if (vertical) p.y += data.delta.y;
    content->SetAnchoredPosition(p);
}

}  // namespace platform
