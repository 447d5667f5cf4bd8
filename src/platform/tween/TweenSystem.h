#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

/// Steps the tweens of one world each frame, after routines and before animators and late updates.
/// Game code reaches it through the static `Tween` facade.
///
/// - A tween requested before the tween phase of a frame takes its first step in that frame;
///   one requested during the phase (from a callback) takes it in the next frame.
/// - A tween of d seconds lands exactly on its end value on the frame where its elapsed time
///   reaches d (within 1e-6 s, as the scheduler's waits).
/// - When a tween starts (its delay over) it replaces the running tweens of the same object that
///   drive the same property: position, rotation or scale (overlapping axes), or the same value key.
///   A replaced tween ends without completing.
/// - The finishing step writes the end value, then calls OnUpdate, OnComplete and the completion
///   message, in that order.
/// - A tween whose object is destroyed or inactive at a step ends quietly, without completing.
class TweenSystem final : public WorldSystem {
public:
    explicit TweenSystem(World&) {}
    ~TweenSystem() override;

    /// Takes over a tween filled in by the facade.
    TweenHandle Add(std::shared_ptr<TweenState> tween);
    /// Ends every tween on the object of `target` (an object or one of its components); returns how many.
    int Kill(const Object& target, bool complete = false);
    /// True while a tween on the object of `target` is active.
    bool IsTweening(const Object& target) const;
    /// Tweens not yet ended.
    std::size_t ActiveCount() const;

    void Animate(float dt, float unscaledDt) override;
    /// Ahead of the systems with the default order, so animators and agents see this frame's poses.
    int order() const override { return -10; }

private:
    void Step(TweenState& s, double dt);
    void Start(TweenState& s, GameObject& go);

    /// Indexes of the tweens on `go`, found through the contiguous keys.
    template <typename F>
    void ForEachOn(const GameObject* go, F&& f) const;

    std::vector<std::shared_ptr<TweenState>> tweens_;
    // The target of each tween, side by side with `tweens_`: starts, kills and queries scan this
    // array instead of visiting every tween. An address matches only while its object lives.
    std::vector<const GameObject*> targets_;
};

}  // namespace platform
