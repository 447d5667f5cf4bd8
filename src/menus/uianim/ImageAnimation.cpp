/*
 * Each enable starts Slide, which waits and then tweens the anchored position through
 * MoveUiElement. Disabling drops the wait and pauses the tween, and the next enable kills that
 * tween before starting over.
 */
#include "menus/uianim/ImageAnimation.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

PL_REGISTER(ImageAnimation)

void ImageAnimation::OnEnable() {
    StopCoroutine(wait_);
    slide_.Kill();
    wait_ = StartCoroutine(Slide());
}

void ImageAnimation::OnDisable() {
    // Re-enabling starts over, so the wait is dropped rather than left to fire while disabled.
    StopCoroutine(wait_);
    slide_.Pause();
}

void ImageAnimation::MoveUiElement(Vector2 value) {
    if (auto* rect = GetComponent<platform::RectTransform>()) rect->SetAnchoredPosition(value);
}

Routine ImageAnimation::Slide() {
    co_await WaitForSeconds{Delay};
    auto* rect = GetComponent<platform::RectTransform>();
    if (!rect) co_return;
    Ref<ImageAnimation> self(this);
    // The start is read after the wait, so the slide begins wherever the rectangle stands by then,
    // which may be partway after an interrupted slide.
    slide_ = platform::Tween::ValueTo(gameObject(), "ImageAnimation", rect->anchoredPosition(), finalPosition, time,
                                      [self](Vector2 v) {
                                          if (self) self->MoveUiElement(v);
                                      })
                 .SetEase(easeType)
                 .OnCompleteMessage(*this, "GoToNextScreen");
}
