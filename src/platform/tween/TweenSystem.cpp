#include "platform/tween/TweenSystem.h"

#include <cmath>

#include "platform/tween/TweenState.h"

namespace platform {
namespace {
// Floating sums of frame steps fall a hair short of round numbers, as in the scheduler.
constexpr double kTimeSlack = 1e-6;
}  // namespace

TweenSystem::~TweenSystem() = default;

TweenHandle TweenSystem::Add(std::shared_ptr<TweenState> tween) {
    TweenHandle handle(tween);
    tweens_.push_back(std::move(tween));
    return handle;
}

int TweenSystem::Kill(const Object& target, bool complete) {
    const GameObject* go = TweenTargetOf(target);
    int killed = 0;
    // Completions may request tweens; those are not part of this kill.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenState& s = *tweens_[i];
        if (s.ended || s.target.get() != go) continue;
        ++killed;
        if (complete) s.Complete();
        else s.ended = true;
    }
    return killed;
}

bool TweenSystem::IsTweening(const Object& target) const {
    const GameObject* go = TweenTargetOf(target);
    for (const auto& s : tweens_)
        if (!s->ended && s->target.get() == go) return true;
    return false;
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
        anyEnded |= s.ended;
    }
    if (anyEnded) std::erase_if(tweens_, [](const auto& s) { return s->ended; });
}

void TweenSystem::Start(TweenState& s, GameObject& go) {
    s.Capture(go);
    s.started = true;
    for (const auto& other : tweens_)
        if (other.get() != &s && other->started && !other->ended && other->target.get() == &go &&
            other->ConflictsWith(s))
            other->ended = true;
}

void TweenSystem::Step(TweenState& s, double dt) {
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
    const double duration = s.duration;
    if (duration <= 0 || (s.loops >= 0 && played + kTimeSlack >= duration * s.loops)) {
        s.Complete();
        return;
    }
    const double cycle = std::floor((played + kTimeSlack) / duration);
    float t = static_cast<float>(std::clamp((played - cycle * duration) / duration, 0.0, 1.0));
    // Odd ping-pong legs play the forward leg backwards in time.
    if (s.loopType == LoopType::PingPong && std::fmod(cycle, 2.0) == 1.0) t = 1.0f - t;
    s.Apply(*go, EaseValue(s.ease, t));
    if (s.onUpdate) s.onUpdate();
}

}  // namespace platform
