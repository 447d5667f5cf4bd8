#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/items/ItemKinds.h"

/// A general player trigger: on every entry of the player it can put the HUD into its
/// full-screen cinematic mode, switch objects on and off after per-object delays and hide one
/// of the models in the player's hands.
class ActionsOnPlayerInteraction : public Behaviour {
    PL_COMPONENT(ActionsOnPlayerInteraction, Behaviour)
    PL_FIELDS(objectsToEnable, timeForEnableObjects, objectsToDisable, timeForDisableObjects, itemToOff,
              ShouldDisableHUD)

    std::vector<Ref<GameObject>> objectsToEnable;
    /// One delay per entry of `objectsToEnable`, in seconds. [Limit: >= 0]
    std::vector<float> timeForEnableObjects;
    std::vector<Ref<GameObject>> objectsToDisable;
    /// One delay per entry of `objectsToDisable`, in seconds. [Limit: >= 0]
    std::vector<float> timeForDisableObjects;
    /// The hand model to hide; NONE hides none.
    ItemName itemToOff = ItemName::NONE;
    /// Switch the HUD to its full-screen cinematic mode first.
    bool ShouldDisableHUD = false;

    /// Waits `time` seconds, then switches `obj` on or off.
    Routine ObjectManipulation(Ref<GameObject> obj, float time, bool enableStatus);

    void OnTriggerEnter(platform::Collider& other) override;

private:
    void ScheduleAll(const std::vector<Ref<GameObject>>& objects, const std::vector<float>& delays, bool on,
                     const char* delaysName);
    void HideHandModel();
};
