#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/PointerEvents.h"

class Paging;

/// Turns a horizontal swipe on the story strip into the previous or the next page.
class DragScrollRect : public Behaviour, public platform::IBeginDragHandler, public platform::IEndDragHandler {
    PL_COMPONENT(DragScrollRect, Behaviour)
    PL_FIELDS(_paing, startPoint, endPoint)

    Ref<Paging> _paing;
    /// Pointer x where the drag began and where it ended.
    float startPoint = 0;
    float endPoint = 0;

    void OnBeginDrag(const platform::PointerEventData& data) override;
    /// Right of the start: the previous page; left of it: the next; the same x: nothing.
    void OnEndDrag(const platform::PointerEventData& data) override;
};
