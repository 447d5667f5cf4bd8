/*
 * Scales an object toward one of two sizes through a single tween handle. In unscaled mode two
 * methods call each other by completion message, swapping the image's sprite and colour at each
 * turn; otherwise a single tween runs toward the first size.
 */
#include "menus/uianim/TransitionScale1.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

PL_REGISTER(TransitionScale1)

void TransitionScale1::Awake() { transform_ = GetComponent<platform::RectTransform>(); }

void TransitionScale1::OnEnable() {
    if (runOnStart) startTween();
}

void TransitionScale1::OnDisable() {
    // The replacement tween carries no completion message, so the cycle between startTween and
    // ResetScale is not carried on from here.
    pulse_.Kill();
    pulse_ = platform::Tween::ScaleTo(transform(), to, 0.1f).SetEase(easing).SetLoops(Looptype);
}

void TransitionScale1::SetFace(const platform::Sprite& sprite, const Color& color) {
    if (auto* image = GetComponent<platform::Image>()) {
        image->sprite = sprite;
        image->color = color;
    }
}

void TransitionScale1::startTween() {
    pulse_.Kill();
    // The delay applies here only, so in the cycle it comes before each move toward `from`, not
    // before the way back.
    pulse_ = platform::Tween::ScaleTo(transform(), from, duration).SetEase(easing).SetDelay(delay).SetLoops(Looptype);
    if (!isIgnoreTimeScale) return;
    SetFace(One, Color{0x43 / 255.0f, 1.0f, 0.0f, 1.0f});
    pulse_.SetIgnoreTimeScale().OnCompleteMessage(*this, "ResetScale");
}

void TransitionScale1::ResetScale() {
    SetFace(two, Color{1, 1, 1, 1});
    pulse_.Kill();
    pulse_ = platform::Tween::ScaleTo(transform(), to, duration)
                 .SetEase(easing)
                 .SetLoops(Looptype)
                 .SetIgnoreTimeScale()
                 .OnCompleteMessage(*this, "startTween");
}

void TransitionScale1::delayStart() { isRunning = true; }
