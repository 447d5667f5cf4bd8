/*
 * Starts one endless growing tween and keeps its handle, so that disabling pauses it and enabling
 * resumes it rather than building another.
 */
#include "menus/uianim/SelectedButtonAnimation.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(SelectedButtonAnimation)

void SelectedButtonAnimation::Start() {
    // Being speed based, the 2.0 is a rate, not a duration.
    grow_ = platform::Tween::ScaleTo(transform(), Vector3{1.2f}, 2.0f)
                .SetEase(platform::Ease::Linear)
                .SetSpeedBased()
                .SetLoops(-1, platform::LoopMode::Restart);
}

void SelectedButtonAnimation::OnEnable() { grow_.Play(); }

void SelectedButtonAnimation::OnDisable() { grow_.Pause(); }
