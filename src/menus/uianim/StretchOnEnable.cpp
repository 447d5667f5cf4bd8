/*
 * Drives the x scale through a repeating chain of tweens and delayed calls. Enabling stretches x
 * to 0.4 in 0.2 s; after that a 0.2 s pause and a 0.05 s tween to 0.29 alternate until the
 * component is disabled.
 */
#include "menus/uianim/StretchOnEnable.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(StretchOnEnable)

void StretchOnEnable::OnEnable() {
    CancelInvoke();
    stretch_.Kill();
    // The completion message finds its method by name, so a renamed method needs the string
    // changed too.
    stretch_ = platform::Tween::ScaleTo(transform(), platform::Tween::Axis::X, 0.4f, 0.2f)
                   .SetEase(platform::Ease::InElastic)
                   .OnCompleteMessage(*this, "ReturnToOrignalScale");
}

void StretchOnEnable::OnDisable() {
    // The settling chain belongs to an enabled component; enabling starts it again.
    CancelInvoke();
    stretch_.Kill();
}

void StretchOnEnable::ReturnToOrignalScale() { Invoke("ReturnToOrignal", 0.2f); }

void StretchOnEnable::ReturnToOrignal() {
    stretch_.Kill();
    stretch_ = platform::Tween::ScaleTo(transform(), platform::Tween::Axis::X, 0.29f, 0.05f)
                   .SetEase(platform::Ease::InElastic)
                   .OnCompleteMessage(*this, "ReturnToOrignalScale");
}
