#pragma once

#include "teacher/WayPoint.h"

class NeighbourController;

/// A distraction point: switched on, it waits, takes the teacher over and sends her to itself;
/// her arrival plays its reaction and may win or fail the level.
class RedirectToMe : public WayPoint {
    PL_COMPONENT(RedirectToMe, WayPoint)
    PL_FIELDS(neighbourController, alterContextUpdation, waitTimeBeforeAction)
    PL_METHODS(ActionOnStart, ActionOnReach)

    /// The teacher hub; the one whose collider reaches the point once she arrives.
    Ref<NeighbourController> neighbourController;
    /// Authored; no behaviour reads it.
    bool alterContextUpdation = false;
    /// Seconds from switching the point on to the start of the distraction. [Limit: >= 0]
    float waitTimeBeforeAction = 0;

    /// Starts the distraction.
    virtual void ActionOnStart();
    /// Plays the arrival reaction.
    virtual void ActionOnReach();
    /// Waits `delay`, then plays the line through the teacher's lip sync with the house's sound lowered.
    Routine PlayDialogueWithWait(AudioClip audioDialogue, float delay, bool isLoop);
    /// Waits `time`, then switches `obj` on or off.
    Routine ObjectManipulation(Ref<GameObject> obj, float time, bool enableStatus);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The teacher arriving, while she is not chasing, fires the point once.
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void ApplyHud(bool hide);
    void ApplySight(bool on, bool clearFlags);
    void StartLayerWeights(bool reach);
    void SwitchObjects(const std::vector<Ref<GameObject>>& objects, const std::vector<float>& times, bool on);
    void SwitchProps(const std::vector<EnemyHoldingItems>& props, const std::vector<float>& times, bool on, bool reach);
    void ResetCountdown();
};
