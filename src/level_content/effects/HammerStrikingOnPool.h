#pragma once

#include "platform/ComponentBase.h"

/// A hammer's strike: its clip's event shakes a camera and plays the blow.
class HammerStrikingOnPool : public Behaviour {
    PL_COMPONENT(HammerStrikingOnPool, Behaviour)
    PL_FIELDS(audioToPlay, cameraToShake)
    PL_METHODS(ShakeCamera)

    AudioClip audioToPlay;
    Ref<GameObject> cameraToShake;

    void ShakeCamera();
};
