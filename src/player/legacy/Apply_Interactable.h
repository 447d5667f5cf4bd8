#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"
#include "player/legacy/Interactable.h"

namespace platform {
struct RuleFinding;
}

class NeighbourController;
class WayPoint;

/// A legacy interactable whose button is meant to send the teacher to a waypoint.
class Apply_Interactable : public Interactable {
    PL_COMPONENT(Apply_Interactable, Interactable)
    PL_FIELDS(neighbor, camObj, DependencyObjectId, TargetObject, TargetObjectPlaced, TargetPoint, PlayAnimation)
    PL_METHODS(CallEnemy)

    /// The teacher, found by the "Enemy" tag at start-up.
    Ref<NeighbourController> neighbor;
    /// The camera object that entered.
    Ref<GameObject> camObj;
    /// For the authors only.
    int DependencyObjectId = 0;
    /// Switched off by CallEnemy when `PlayAnimation` is set.
    Ref<GameObject> TargetObject;
    /// For the authors only.
    bool TargetObjectPlaced = false;
    /// Where CallEnemy sends the teacher.
    Ref<WayPoint> TargetPoint;
    bool PlayAnimation = false;

    /// Raised by no part of the game; listeners subscribe and unsubscribe.
    inline static platform::Event<> TargetPlaced;

    void StartUp() override;
    void OnInteraction() override {}
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    /// Switches the target off and sends the teacher's agent to `TargetPoint`.
    void CallEnemy();

    static void CheckAuthoredValues(const platform::Component& component,
                                    std::vector<platform::RuleFinding>& findings);
};
