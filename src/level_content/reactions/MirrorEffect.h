#pragma once

#include "platform/ComponentBase.h"

/// A mirror's eye that shows while the player or the teacher stands before it.
class MirrorEffect : public Behaviour {
    PL_COMPONENT(MirrorEffect, Behaviour)
    PL_FIELDS(camEye)

    Ref<GameObject> camEye;

    void OnEnable() override;
    void OnTriggerEnter(platform::Collider& other) override;
    /// Either one leaving switches the eye off, even while the other stays.
    void OnTriggerExit(platform::Collider& other) override;
};
