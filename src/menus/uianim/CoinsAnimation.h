#pragma once

#include "platform/ComponentBase.h"
#include "platform/tween/TweenHandle.h"

/// A coin or star flying to `finalPosition`, `Delay` seconds after each enable, then put away.
class CoinsAnimation : public Behaviour {
    PL_COMPONENT(CoinsAnimation, Behaviour)
    PL_FIELDS(finalPosition, startPos, time, Delay, isStar)
    PL_METHODS(DestroyObject)

    /// A world x and y for a star, else an anchored position.
    Vector2 finalPosition{0.0f};
    /// Its world position when started; it returns there after each flight.
    Vector3 startPos{0.0f};
    /// [Limit: >= 0]
    float time = 0;
    /// [Limit: >= 0]
    float Delay = 0;
    bool isStar = false;

    void MoveUiElement(Vector2 value);
    /// Deactivates its object and puts it back at `startPos`.
    void DestroyObject();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Fly();
    RoutineHandle wait_;
    platform::TweenHandle flight_;
};
