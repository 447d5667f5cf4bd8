#pragma once

#include "platform/core/World.h"

namespace platform {

/// Measures elapsed real time: the current world's unscaled time, which the time scale and a
/// paused game leave running. Created stopped.
class Stopwatch {
public:
    void Start() {
        if (running_) return;
        startedAt_ = World::Current().unscaledTime();
        running_ = true;
    }
    void Stop() {
        if (!running_) return;
        banked_ += World::Current().unscaledTime() - startedAt_;
        running_ = false;
    }
    bool IsRunning() const { return running_; }
    double ElapsedSeconds() const { return banked_ + (running_ ? World::Current().unscaledTime() - startedAt_ : 0.0); }

private:
    bool running_ = false;
    double startedAt_ = 0, banked_ = 0;
};

}  // namespace platform
