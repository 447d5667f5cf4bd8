#pragma once

#include "platform/ComponentBase.h"
#include "teaser/props/PropGenericReaction.h"

class TeaserAnimationEvents;

/// The revolving chair (stock index 12): she dozes off on it, and a fast horizontal swipe within 10 s
/// spins her, faster and faster and back, until she is dizzy; then she stands up. With no swipe she
/// stands up after the 10 s. The first chair of the install shows a swipe hint.
class RevolvingChairAction : public PropGenericReaction {
    PL_COMPONENT(RevolvingChairAction, PropGenericReaction)
    PL_FIELDS(touchStartAxisX, touchStartAxisY, checkForSwipeInput, teaserAnimationEvents, chairSpinTutorial,
              ScreamSound, sleepOnRevolvingChair, screamOnRotatingChair, headSpinningAfterChairSpin,
              sitToStandOnRotatingChair)

    static constexpr int kStockIndex = 12;
    static constexpr int kReactionIndex = 16;
    static constexpr int kHoldOff = -100;
    /// The once-flag of the swipe hint.
    static constexpr const char* kHintFlag = "RevolvingChairTutorial";
    /// Seconds to her reaction, then to her doze, and how long a swipe is awaited.
    static constexpr float kReactionDelay = 1.5f;
    static constexpr float kDozeDelay = 1.5f;
    static constexpr float kSwipeWindow = 10.0f;
    /// "Mouse X" beyond this either way spins her.
    static constexpr float kSwipeThreshold = 2.0f;
    /// The spin: the animator speed steps by this every tick up to the top speed, then back to 1.
    static constexpr float kSpinStep = 0.3f;
    static constexpr float kSpinTick = 0.1f;
    static constexpr float kTopSpeed = 3.0f;
    static constexpr float kDizzySeconds = 5.0f;
    static constexpr float kStandToEnd = 1.0f;

    /// Fixed reference values of the swipe.
    float touchStartAxisX = 0, touchStartAxisY = 0;
    /// A spin swipe is awaited.
    bool checkForSwipeInput = false;
    /// Found when enabled.
    Ref<TeaserAnimationEvents> teaserAnimationEvents;
    /// The swipe hint.
    Ref<GameObject> chairSpinTutorial;
    AudioClip ScreamSound, sleepOnRevolvingChair, screamOnRotatingChair, headSpinningAfterChairSpin,
        sitToStandOnRotatingChair;

    void OnEnable() override;
    void ApplyObject(const platform::RaycastHit&) override {}
    /// Watches for the spin swipe while one is awaited.
    void FixedUpdate() override;

private:
    Routine Doze();
    Routine Spin();
    void LoopLine(const AudioClip& line);
    void StandUp(float endAfter);
    void SetTrigger(const char* trigger);

    RoutineHandle doze_;
};
