/*
 * Starts an endless pulse the first time the object is enabled, pauses it on disable and resumes
 * the same tween on later enables.
 */
#include "menus/ScaleAnim.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(ScaleAnim)

void ScaleAnim::OnEnable() {
    // A tween already made is resumed from where it was paused; building another here would leave
    // two driving the same scale.
    if (compon.IsActive()) {
        compon.Play();
        return;
    }
    compon = platform::Tween::ScaleTo(transform(), {transformScale, transformScale, 1}, 0.4f)
                 .SetEase(platform::Ease::InOutSine)
                 .SetLoops(-1, platform::LoopMode::PingPong);
}

void ScaleAnim::OnDisable() { compon.Pause(); }
