/*
 * Each enable starts Fly, which waits and then runs a value tween whose updates go through
 * MoveUiElement. Its completion calls DestroyObject, which deactivates the object and so leaves it
 * ready for the next enable. Disabling stops the wait and pauses the flight, and the next enable
 * drops that flight and begins again.
 */
#include "menus/uianim/CoinsAnimation.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

PL_REGISTER(CoinsAnimation)

void CoinsAnimation::Start() { startPos = transform().position(); }

void CoinsAnimation::OnEnable() {
    StopCoroutine(wait_);
    flight_.Kill();
    wait_ = StartCoroutine(Fly());
}

void CoinsAnimation::OnDisable() {
    StopCoroutine(wait_);
    flight_.Pause();
}

Routine CoinsAnimation::Fly() {
    co_await WaitForSeconds{Delay};
    auto* rect = GetComponent<platform::RectTransform>();
    // Only a star can fly without a rectangle; anything else stays where it is, still active.
    if (!isStar && !rect) co_return;
    const Vector2 from = isStar ? Vector2{transform().position().x, transform().position().y} : rect->anchoredPosition();
    Ref<CoinsAnimation> self(this);
    flight_ = platform::Tween::ValueTo(gameObject(), "CoinsAnimation", from, finalPosition, time,
                                       [self](Vector2 v) {
                                           // The tween may outlast the component, so the reference
                                           // is tested on each update.
                                           if (self) self->MoveUiElement(v);
                                       })
                  .OnCompleteMessage(*this, "DestroyObject");
}

void CoinsAnimation::MoveUiElement(Vector2 value) {
    if (isStar) {
        transform().SetPosition({value.x, value.y, 0});
    } else if (auto* rect = GetComponent<platform::RectTransform>()) {
        rect->SetAnchoredPosition(value);
    }
}

void CoinsAnimation::DestroyObject() {
    gameObject().SetActive(false);
    transform().SetPosition(startPos);
}
