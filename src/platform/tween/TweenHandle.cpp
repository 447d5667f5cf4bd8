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
    if (TweenState* s = Live()) s->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (TweenState* s = Live()) {
        const bool once = type == LoopType::None || count == 0;
        s->loopType = once ? LoopType::None : type;
        s->loops = once ? 1 : count < 0 ? -1 : count;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(LoopType type) { return SetLoops(type == LoopType::None ? 1 : -1, type); }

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
    if (complete) s->Complete();
    else s->ended = true;
}

bool TweenHandle::IsActive() const { return Live() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const TweenState* s = Live();
    return s && !s->paused;
}

}  // namespace platform

