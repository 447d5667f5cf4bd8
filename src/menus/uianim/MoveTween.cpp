/*
 * Picks a target and an ease on each enable, then starts a single tween held in move_, which
 * derived classes can also reach.
 */
#include "menus/uianim/MoveTween.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(MoveTween)

void MoveTween::OnEnable() {
    move_.Kill();
    Vector3 target = EndPos;
    platform::Ease ease = EaseType;
    if (reverse) {
        transform().SetLocalPosition(EndPos);
        target = StartPos;
        ease = EaseTypeReverse;
    } else if (shouldResetStartPos) {
        transform().SetLocalPosition(StartPos);
    }
    // With neither reverse nor shouldResetStartPos set, the move starts from the object's current
    // position.
    move_ = platform::Tween::LocalMoveTo(transform(), target, time)
                .SetEase(ease)
                .SetDelay(waitForNextLoop)
                .SetLoops(loopType)
                .SetIgnoreTimeScale(ignoreTimeScale);
}

void MoveTween::OnDisable() { move_.Pause(); }
