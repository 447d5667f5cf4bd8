/*
 * Compares the pointer's x at the press with its x at the end of the drag and moves the linked
 * Paging by one page, however long the drag was.
 */
#include "menus/story/DragScrollRect.h"

#include "menus/story/Paging.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DragScrollRect)

void DragScrollRect::OnBeginDrag(const platform::PointerEventData& data) { startPoint = data.pressPosition.x; }

void DragScrollRect::OnEndDrag(const platform::PointerEventData& data) {
    endPoint = data.position.x;
    if (!_paing) return;
    if (endPoint > startPoint) _paing->JumpToPreviousPage();
    else if (endPoint < startPoint) _paing->JumpToNextPage();
}
