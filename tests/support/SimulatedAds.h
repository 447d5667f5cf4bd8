#pragma once

// The ad object over the ad network on this machine, and the ways one rewarded video can go,
// for tests of the provider wrappers and of every screen that pays for a video.

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/sdk/AdNetwork.h"

namespace testsupport {

/// Places the ad object as the first scene does, with `Wrapper` as its provider, and runs past
/// the wrapper's start and the network's initialisation.
template <typename Wrapper>
Wrapper* PlaceSimulatedAds(platform::World& world) {
    auto* ads = world.CreateGameObject("Ads")->AddComponent<Wrapper>();
    world.RunFrame();
    world.Step(0.3);
    return ads;
}

/// One way a rewarded video goes, and how many times it should pay.
struct RewardCase {
    const char* name;
    bool fill;
    platform::sdk::AdShowOutcome outcome;
    int pays;
};

/// No fill first: a case that needs an empty unit comes before any video is loaded.
inline const std::vector<RewardCase>& RewardCases() {
    using O = platform::sdk::AdShowOutcome;
    static const std::vector<RewardCase> cases = {
        {"no fill", false, O::Watched, 0},
        {"a show that fails", true, O::Failed, 0},
        {"a close without the reward", true, O::ClosedEarly, 0},
        {"a watched video", true, O::Watched, 1},
        {"the reward after the close", true, O::RewardAfterClose, 1},
        {"a second reward report for one show", true, O::TwoRewards, 1},
        {"a click out of the app", true, O::LeftApp, 1},
    };
    return cases;
}

/// Scripts the network's next rewarded request (no fill) or show (the case's outcome, 1 s long).
inline void ScriptRewardCase(const RewardCase& c) {
    using namespace platform::sdk;
    if (!c.fill) AdNetwork::Current().ScriptLoad(AdFormat::Rewarded, AdLoadAnswer{0.2, false, "No fill"});
    else AdNetwork::Current().ScriptShow(AdFormat::Rewarded, AdShowPlan{c.outcome, 1.0, "Internal error"});
}

}  // namespace testsupport
