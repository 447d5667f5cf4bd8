#pragma once

#include "platform/ComponentBase.h"
#include "platform/tween/TweenHandle.h"

/// Moves its object between two local positions each time it is enabled.
class MoveTween : public Behaviour {
    PL_COMPONENT(MoveTween, Behaviour)
    PL_FIELDS(shouldResetStartPos, reverse, ignoreTimeScale, time, waitForNextLoop, StartPos, EndPos, EaseType,
              EaseTypeReverse, loopType)

    /// Jump to `StartPos` before a forward move.
    bool shouldResetStartPos = false;
    /// Jump to `EndPos` and move back to `StartPos`.
    bool reverse = false;
    /// Plays on while the game is paused.
    bool ignoreTimeScale = true;
    /// Seconds of one move; users wait this long for its end. [Limit: >= 0]
    float time = 0;
    /// Seconds before the move starts. [Limit: >= 0]
    float waitForNextLoop = 0;
    Vector3 StartPos{0.0f};
    Vector3 EndPos{0.0f};
    platform::Ease EaseType = platform::Ease::OutBounce;
    platform::Ease EaseTypeReverse = platform::Ease::OutBounce;
    platform::LoopMode loopType = platform::LoopMode::None;

    /// Replays the move; a move still held from before is dropped first.
    void OnEnable() override;
    /// Holds the move where it is.
    void OnDisable() override;

protected:
    platform::TweenHandle move_;
};
