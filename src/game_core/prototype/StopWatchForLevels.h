#pragma once

#include <string>

#include "platform/ComponentBase.h"
#include "platform/core/Stopwatch.h"

namespace platform {
class Text;
}

/// A stopwatch for timing levels: the plus key starts and stops it, right Shift held runs the
/// game 20 times faster, and its label shows the time measured.
class StopWatchForLevels : public Behaviour {
    PL_COMPONENT(StopWatchForLevels, Behaviour)
    PL_FIELDS(stopWatchText, isStopWatchWorking, time, seconds)

    /// How much right Shift speeds the game up.
    static constexpr float kFastForward = 20;

    /// Real time, created stopped when it starts.
    platform::Stopwatch stopWatch;
    /// Shows "Time: <elapsed as a time span>:<elapsed whole milliseconds>".
    Ref<platform::Text> stopWatchText;
    /// Not read.
    bool isStopWatchWorking = false;
    /// Not read.
    float time = 0, seconds = 0;

    void Start() override;
    void Update() override;

    /// `seconds` as a time span: [d.]hh:mm:ss, with seven fractional digits when not whole.
    static std::string TimeSpan(double seconds);
};
