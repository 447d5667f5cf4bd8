#include "menus/uianim/RectMover.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/RectTransform.h"

PL_REGISTER(RectMover)

void RectMover::Start() {
    rect = GetComponent<platform::RectTransform>();
    if (rect) rect->SetAnchoredPosition(StartPos);
}

void RectMover::LateUpdate() {
    // Recomputed from StartPos each frame: a small offset that follows the frame time.
    if (rect) rect->SetAnchoredPosition(StartPos + (TargetPos - StartPos) * movementSpeed * Time::deltaTime());
}
