/*
 * Turns a prop out and back through one coroutine, started anew on every enable.
 */
#include "level_content/AnimationOfObject.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(AnimationOfObject)

void AnimationOfObject::OnEnable() { StartCoroutine(Animate()); }

Routine AnimationOfObject::Animate() {
    co_await WaitForSeconds{0.01f};
    if (!ObjectToAnimate) co_return;
    platform::Tween::LocalRotateTo(ObjectToAnimate->transform(), AnimationAngle, 0.2f);
    // Counted from the start of the 0.2 s turn, so the prop rests about 0.3 s before turning back;
    // it may be gone by then, hence the second check.
    co_await WaitForSeconds{0.5f};
    if (ObjectToAnimate) platform::Tween::LocalRotateTo(ObjectToAnimate->transform(), PreviousAngle, 0.5f);
}
