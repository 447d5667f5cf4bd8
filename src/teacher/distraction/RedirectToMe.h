#pragma once

#include <string>
#include <vector>

#include "teacher/routine/WayPoint.h"

class NeighbourController;
class WayPointMovement;
namespace platform {
struct RuleFinding;
}

/// A distraction point: switched on, it waits, takes the teacher over and sends her to itself;
/// her arrival plays its reaction and may win or fail the level. Its steps that wait belong to
/// the point and end when it is switched off; the win (on the hub) and the release (on her
/// navigator) do not.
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

    /// Starts the distraction: she drops her routine and sets off for the point.
    virtual void ActionOnStart();
    /// Plays the arrival reaction.
    virtual void ActionOnReach();
    /// Waits `delay`, then plays the line through the teacher's lip sync with the house's sound
    /// lowered for its length. `isLoop` has no effect.
    Routine PlayDialogueWithWait(AudioClip audioDialogue, float delay, bool isLoop);
    /// Waits `time`, then switches `obj` on or off.
    Routine ObjectManipulation(Ref<GameObject> obj, float time, bool enableStatus);
    /// Waits `wait`, then makes `item` usable or not.
    Routine InteractablesManipulation(Ref<Pranklore_5::InteractableItem> item, bool status, float wait);
    /// The object a list entry stands for: a level copy of an interactable stands for the scene
    /// object it handed its settings to; anything else for itself.
    GameObject* GetActualObject(GameObject* G);
    /// The interactable a list entry stands for, as above.
    Pranklore_5::InteractableItem* GetActualObject(Pranklore_5::InteractableItem* item);

    /// What the point's authored values would do wrong in play: a full-screen reaction on
    /// arrival narrows the player's camera and stops him for good, so it needs a level end;
    /// every delay list needs an entry for each entry of its list.
    static void CheckAuthoredValues(const platform::Component& point, std::vector<platform::RuleFinding>& findings);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The teacher arriving, while she is not chasing, fires the point once.
    void OnTriggerEnter(platform::Collider& other) override;

protected:
    /// Her navigator, through the hub; null when either is missing.
    WayPointMovement* Navigator() const;

private:
    void ApplyHud(bool disable);
    void ApplySight(bool on, bool clearFlags);
    void StartLayerWeights(bool reach);
    void SwitchObjects(const std::vector<Ref<GameObject>>& objects, const std::vector<float>& times, bool on);
    void SwitchInteractables(const std::vector<Ref<Pranklore_5::InteractableItem>>& items,
                             const std::vector<float>& times, bool on);
    void SwitchProps(const std::vector<EnemyHoldingItems>& props, const std::vector<float>& times, bool on, bool reach);
    void ResetCountdown();
    /// The full-screen reaction on arrival: the reaction camera, the HUD away, the player's
    /// camera narrowed to 1 degree and the player stopped.
    void EnlargeReactionOnReach();
};
