#pragma once

#include "platform/ComponentBase.h"

/// The camera of a thrown-blanket cinematic: it follows its target while the teacher's own
/// picture-in-picture is away, and hands back when she arrives.
class LookAtTargetUpdated : public Behaviour {
    PL_COMPONENT(LookAtTargetUpdated, Behaviour)
    PL_FIELDS(target, CinematicCamera)

    Ref<Transform> target;
    Ref<GameObject> CinematicCamera;

    /// Switches CinematicCamera off after 0.5 s.
    Routine DisableCinematicCamera();

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
};
