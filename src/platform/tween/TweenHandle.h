#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Enum.h"
#include "platform/tween/Ease.h"

namespace platform {

class Object;
struct TweenState;

/// How a tween repeats: not at all, from its start value each cycle, or back and forth.
/// Data files name these as written here; the game's loop-mode fields use this type.
PL_ENUM(LoopMode, None, Restart, PingPong)

/// A requested tween, configured fluently right after the request:
///   Tween::ScaleTo(t, {1.2f, 1.2f, 1}, 0.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopMode::PingPong);
/// An empty handle, or one whose tween has ended, ignores every call.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    /// The easing curve; kDefaultEase unless set (shakes: Linear, the fade of their strength).
    TweenHandle& SetEase(Ease ease);
    // Delay, speed and relative targets are read when the tween starts; set after that they do nothing.

    /// Seconds to wait before the first cycle. The start value is read when the wait ends. [Limit: >= 0]
    TweenHandle& SetDelay(float seconds);
    /// Plays `count` cycles, -1 for endless. A ping-pong cycle is one leg, so an even count ends where it began.
    TweenHandle& SetLoops(int count, LoopMode mode = LoopMode::Restart);
    /// A loop mode as data names it: None plays once, Restart and PingPong loop endlessly.
    TweenHandle& SetLoops(LoopMode mode);
    /// Runs on unscaled time, so it plays on while the time scale is 0.
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    /// Reads the requested seconds as a speed (units or degrees per second); the duration follows at start.
    /// A shake's way is the length of its amount.
    TweenHandle& SetSpeedBased(bool speedBased = true);
    /// Reads the target as an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    /// Called after each step has applied the tween's value.
    TweenHandle& OnUpdate(std::function<void()> callback);
    /// Called once when the last cycle ends; never for endless loops or a kill without completing.
    TweenHandle& OnComplete(std::function<void()> callback);
    /// At completion calls `method` by name on `receiver`: a component, or every component of an object.
    TweenHandle& OnCompleteMessage(Object& receiver, std::string method);
    /// At completion sends `method` by name to every component of the tween's target object.
    TweenHandle& OnCompleteMessage(std::string method);

    /// Holds the tween where it is, delay included.
    void Pause();
    /// Goes on from where Pause held it.
    void Play();
    /// Ends the tween now; with `complete` it first jumps to its end value and runs its completion.
    void Kill(bool complete = false);
    /// True until the tween ends; paused and waiting tweens are active.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;

private:
    TweenState* Live() const;
    std::weak_ptr<TweenState> state_;
};

}  // namespace platform
