#pragma once

// Play checked by the explorer's rules, frame by frame as `pranklore explore` checks its own
// runs: what a test plays of a shipped level also holds the level to every rule.
#include <gtest/gtest.h>

#include "explore/Rules.h"
#include "platform/core/World.h"
#include "platform/input/InputScript.h"

namespace rule_checked {

/// The script's input due now, a frame, and the rules after it.
inline void Frame(platform::World& world, platform::InputScript& script, explore::RuleBook& rules) {
    script.ApplyDue(world);
    world.RunFrame();
    rules.AfterFrame();
}

/// Frames for `seconds` of real time.
inline void Play(platform::World& world, platform::InputScript& script, double seconds, explore::RuleBook& rules) {
    for (const double end = world.unscaledTime() + seconds; world.unscaledTime() < end - 1e-6;)
        Frame(world, script, rules);
}

/// Every break the rules saw so far, each a failure of the test.
inline void ExpectNoBreaks(const explore::RuleBook& rules) {
    for (const auto& b : rules.breaks()) ADD_FAILURE() << b.rule << ": " << b.what;
}

}  // namespace rule_checked
