#pragma once

#include "menus/uianim/BaseTween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Event.h"
#include "platform/ui/Sprite.h"

namespace platform {
class RectTransform;
}  // namespace platform

/// A pulse between a green `from` and a white `to` scale, also while the game is paused.
class TransitionScale1 : public BaseTween {
    PL_COMPONENT(TransitionScale1, BaseTween)
    PL_FIELDS(from, to, duration, delay, Looptype, easing, runOnStart, oneTime, completeAction, isIgnoreTimeScale,
              isRunning, t, dir, One, two, speed)
    PL_METHODS(startTween, ResetScale, delayStart)

    Vector3 from{1.0f};
    Vector3 to{1.0f};
    /// [Limit: >= 0]
    float duration = 1;
    /// [Limit: >= 0]
    float delay = 0;
    platform::LoopMode Looptype = platform::LoopMode::Restart;
    platform::Ease easing = platform::kDefaultEase;
    bool runOnStart = true;
    /// Not read.
    bool oneTime = true;
    /// Not raised.
    platform::Event<> completeAction;
    /// Selects the sprite-swapping pulse on unscaled time.
    bool isIgnoreTimeScale = false;
    bool isRunning = false;
    /// Not read.
    float t = 0;
    /// Not read.
    int dir = 1;
    /// The faces of the `from` and the `to` state.
    platform::Sprite One, two;
    /// Not read.
    float speed = 0.2f;
    /// Its own rectangle, found when created.
    Ref<platform::RectTransform> transform_;

    /// Toward `from`; with `isIgnoreTimeScale` green with sprite `One`, then on into `ResetScale`.
    void startTween();
    /// Toward `to`, white with sprite `two`, then on into `startTween`.
    void ResetScale();
    void delayStart();

    void Awake() override;
    void OnEnable() override;
    /// Settles toward `to`.
    void OnDisable() override;

private:
    void SetFace(const platform::Sprite& sprite, const Color& color);
    platform::TweenHandle pulse_;
};
