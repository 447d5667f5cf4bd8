/*
 * Each frame this reads the keys that toggle the stopwatch and change the game's time scale, then
 * writes the reading to the label as a time span followed by whole milliseconds.
 */
#include "game_core/prototype/StopWatchForLevels.h"

#include <cmath>
#include <cstdio>

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

PL_REGISTER(StopWatchForLevels)

using platform::Input;
using platform::KeyCode;

void StopWatchForLevels::Start() { stopWatch = platform::Stopwatch{}; }

void StopWatchForLevels::Update() {
    if (Input::GetKeyDown(KeyCode::Plus) || Input::GetKeyDown(KeyCode::KeypadPlus)) {
        if (stopWatch.IsRunning()) stopWatch.Stop();
        else stopWatch.Start();
    }
    // A paused game stays paused: 0 times 20 is 0, and the release only brings a faster game back.
    if (Input::GetKeyDown(KeyCode::RightShift)) Time::SetTimeScale(Time::timeScale() * kFastForward);
    if (Input::GetKeyUp(KeyCode::RightShift) && Time::timeScale() > 1) Time::SetTimeScale(1);
    if (stopWatchText) {
        const double elapsed = stopWatch.ElapsedSeconds();
        // The tiny addend keeps rounding error from costing a millisecond: a product of
        // 1004.9999999999999 still floors to 1005.
        stopWatchText->text = "Time: " + TimeSpan(elapsed) + ":" +
                              std::to_string(static_cast<long long>(std::floor(elapsed * 1000 + 1e-6)));
    }
}

std::string StopWatchForLevels::TimeSpan(double seconds) {
    // In ticks of 100 ns, as a time span counts them.
    const long long ticks = std::llround(std::max(0.0, seconds) * 1e7);
    // For 3725.5 s there are 37255000000 ticks: whole is 3725 and fraction 5000000, which prints
    // as 01:02:05.5000000.
    const long long whole = ticks / 10000000, fraction = ticks % 10000000;
    const long long days = whole / 86400, hours = whole / 3600 % 24, minutes = whole / 60 % 60, secs = whole % 60;
    char buf[64];
    int n = days ? std::snprintf(buf, sizeof buf, "%lld.%02lld:%02lld:%02lld", days, hours, minutes, secs)
                 : std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hours, minutes, secs);
    // n is the length already written, so the fraction starts over the terminating null and the
    // size left shrinks by the same amount.
    if (fraction) std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), ".%07lld", fraction);
    return buf;
}
