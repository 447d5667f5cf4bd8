#pragma once

#include "platform/ComponentBase.h"

/// Switches an object on a while after the teacher walks into its volume; unless repetitive,
/// it then switches its detector off so it reacts once.
class EnableObjectOnTrigger : public Behaviour {
    PL_COMPONENT(EnableObjectOnTrigger, Behaviour)
    PL_FIELDS(WaitToEnableObject, ObjectToEnable, ColliderToDetect, IsRepititive)

    /// Seconds from her entry to the switch. [Limit: >= 0]
    float WaitToEnableObject = 0;
    /// Optional: without it only the detector goes off.
    Ref<GameObject> ObjectToEnable;
    /// The volume switched off after the first entry.
    Ref<platform::Collider> ColliderToDetect;
    bool IsRepititive = false;

    void OnTriggerEnter(platform::Collider& other) override;
};
