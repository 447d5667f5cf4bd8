#pragma once

#include "platform/ComponentBase.h"
#include "platform/tween/TweenHandle.h"

/// Slides its rectangle's anchored position to `finalPosition`, `Delay` seconds after each enable.
class ImageAnimation : public Behaviour {
    PL_COMPONENT(ImageAnimation, Behaviour)
    PL_FIELDS(finalPosition, time, Delay, easeType)
    PL_METHODS(GoToNextScreen)

    Vector2 finalPosition{0.0f};
    /// [Limit: >= 0]
    float time = 0;
    /// [Limit: >= 0]
    float Delay = 0;
    platform::Ease easeType = platform::kDefaultEase;

    /// Sets the anchored position.
    void MoveUiElement(Vector2 value);
    /// The slide's completion; does nothing.
    void GoToNextScreen() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Slide();
    RoutineHandle wait_;
    platform::TweenHandle slide_;
};
