#include "menus/uianim/GiftBoxMoveTween.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(GiftBoxMoveTween)

void GiftBoxMoveTween::OnEnable() {
    // A held move would otherwise keep its old end as the new start.
    move_.Kill();
    StartPos = transform().localPosition();
    EndPos = StartPos + offsetPosition;
    MoveTween::OnEnable();
}
