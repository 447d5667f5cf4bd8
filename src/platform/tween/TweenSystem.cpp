/*
 * Keeps the tweens of a world in two parallel arrays and advances them once per frame. Animate
 * steps each tween; Step waits out the delay, calls Start once, then either applies the current
 * value or completes the tween. Ending a tween only sets its flag, and the entries are removed
 * after the stepping loop, so callbacks can kill or request tweens without shifting the indexes in
 * use.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TimeSlack.h"
#include "platform/tween/TweenState.h"

namespace platform {

TweenSystem::~TweenSystem() = default;

template <typename F>
void TweenSystem::ForEachOn(const GameObject* go, F&& f) const {
    // Bounded by the size at the call: completions may request tweens, which are not visited.
    const std::size_t n = targets_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (targets_[i] == go && !tweens_[i]->ended && tweens_[i]->target.get() == go) f(*tweens_[i]);
}

TweenHandle TweenSystem::Add(std::shared_ptr<TweenState> tween) {
    TweenHandle handle(tween);
    // The address is read before the next line moves the pointer away. Both arrays must grow
    // together, as an index means the same tween in each.
    targets_.push_back(tween->target.get());
    tweens_.push_back(std::move(tween));
    return handle;
}

int TweenSystem::Kill(const Object& target, bool complete) {
    int killed = 0;
    ForEachOn(TweenTargetOf(target), [&](TweenState& s) {
        ++killed;
        if (complete) s.Complete();
        else s.ended = true;
    });
    return killed;
}

bool TweenSystem::IsTweening(const Object& target) const {
    bool found = false;
    ForEachOn(TweenTargetOf(target), [&](const TweenState&) { found = true; });
    return found;
}

std::size_t TweenSystem::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& s : tweens_) n += !s->ended;
    return n;
}

void TweenSystem::Animate(float dt, float unscaledDt) {
    bool anyEnded = false;
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenState& s = *tweens_[i];  // the state stays put if a callback grows the list
        if (!s.ended) Step(s, s.ignoreTimeScale ? unscaledDt : dt);
        // A tween ended by a later one's step has already had its turn here, so it may stay in the
        // list until the next frame.
        anyEnded |= s.ended;
    }
    if (!anyEnded) return;
    std::size_t kept = 0;
    // Runs over the current size, not `n`, so tweens added by callbacks are kept, in order.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->ended) continue;
        tweens_[kept] = std::move(tweens_[i]);
        targets_[kept++] = targets_[i];
    }
    tweens_.resize(kept);
    targets_.resize(kept);
}

void TweenSystem::Start(TweenState& s, GameObject& go) {
    s.Capture(go);
    s.started = true;
    ForEachOn(&go, [&](TweenState& other) {
        // Tweens still in their delay are spared; they do their own replacing when they start.
        if (&other != &s && other.started && other.ConflictsWith(s)) other.ended = true;
    });
}

void TweenSystem::Step(TweenState& s, double dt) {
    // Checked before the pause, so a paused tween also ends when its object becomes inactive.
    GameObject* go = s.target.get();
    if (!go || !go->activeInHierarchy()) {
        s.ended = true;
        return;
    }
    if (s.paused) return;
    s.elapsed += dt;
    if (!s.started) {
        if (s.elapsed + kTimeSlack < s.delay) return;
        Start(s, *go);
    }
    const double played = s.elapsed - s.delay;
    // Read after Start, which turns a speed into a duration.
    const double duration = s.duration;
    if (duration <= 0 || (s.loops >= 0 && played + kTimeSlack >= duration * s.loops)) {
        s.Complete();
        return;
    }
    // With a duration of 0.5 and 0.7 played, the cycle is 1 and `t` is 0.4, or 0.6 on the way back
    // of a ping-pong. The slack can round up into a cycle just before it begins, hence the clamp
    // of the small negative rest.
    const double cycle = std::floor((played + kTimeSlack) / duration);
    float t = static_cast<float>(std::clamp((played - cycle * duration) / duration, 0.0, 1.0));
    // Odd ping-pong legs play the forward leg backwards in time.
    if (s.loopMode == LoopMode::PingPong && std::fmod(cycle, 2.0) == 1.0) t = 1.0f - t;
    s.Apply(*go, EaseValue(s.ease, t));
    if (s.onUpdate) s.onUpdate();
}

}  // namespace platform
