/*
 * Configures and controls a tween through a weak reference to its state. Each setter asks Live()
 * for that state, writes to it if there is one and returns the handle, so a chain runs on
 * harmlessly when the tween has ended. Settings only take effect when the system next steps the
 * tween, whereas Kill with completion runs the callbacks before it returns.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>

#include "platform/tween/TweenState.h"

namespace platform {

TweenState* TweenHandle::Live() const {
    // The system owns the state until the end of the frame it ends in; ended ones take no orders.
    auto s = state_.lock();
    return s && !s->ended ? s.get() : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenState* s = Live()) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Refused after the start because the step subtracts the delay from the elapsed time; a change
    // then would make the value jump.
    if (TweenState* s = Live(); s && !s->started) s->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopMode mode) {
    if (TweenState* s = Live()) {
        const bool once = mode == LoopMode::None || count == 0;
        s->loopMode = once ? LoopMode::None : mode;
        // Any negative count becomes -1, so -5 is endless too. A count of 0, or the mode None with
        // any count, gives one plain cycle.
        s->loops = once ? 1 : count < 0 ? -1 : count;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(LoopMode mode) { return SetLoops(mode == LoopMode::None ? 1 : -1, mode); }

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (TweenState* s = Live()) s->ignoreTimeScale = ignore;
    return *this;
}

TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
    if (TweenState* s = Live(); s && !s->started) s->speedBased = speedBased;
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (TweenState* s = Live(); s && !s->started) s->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (TweenState* s = Live()) s->onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenState* s = Live()) s->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnCompleteMessage(Object& receiver, std::string method) {
    if (TweenState* s = Live()) {
        s->messageReceiver = Ref<Object>(receiver);
        s->message = std::move(method);
    }
    return *this;
}

TweenHandle& TweenHandle::OnCompleteMessage(std::string method) {
    // The target is looked up now, not at completion; if it is gone, no message is stored.
    if (TweenState* s = Live())
        if (GameObject* go = s->target.get()) return OnCompleteMessage(*go, std::move(method));
    return *this;
}

void TweenHandle::Pause() {
    if (TweenState* s = Live()) s->paused = true;
}

void TweenHandle::Play() {
    if (TweenState* s = Live()) s->paused = false;
}

void TweenHandle::Kill(bool complete) {
    TweenState* s = Live();
    if (!s) return;
    // Complete() marks the state as ended itself, before it runs any callback.
    if (complete) s->Complete();
    else s->ended = true;
}

bool TweenHandle::IsActive() const { return Live() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const TweenState* s = Live();
    return s && !s->paused;
}

}  // namespace platform

