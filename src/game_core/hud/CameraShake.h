#pragma once

#include "platform/ComponentBase.h"

/// Shakes the player's camera rig around its rest position while a duration runs down.
class CameraShake : public Behaviour {
    PL_COMPONENT(CameraShake, Behaviour)
    PL_FIELDS(camTransform, shakeDuration, shakeAmount, decreaseFactor)
    PL_METHODS(ShakeForSeconds)

    /// The transform that shakes; the component's own when unset.
    Ref<Transform> camTransform;
    /// Seconds of shaking left. [Limit: >= 0]
    float shakeDuration = 0;
    /// Radius of the random offset.
    float shakeAmount = 0.7f;
    /// How fast the duration runs down per second of scaled time.
    float decreaseFactor = 1.0f;
    /// The rest local position, taken when enabled.
    Vector3 originalPos{0.0f};
    /// The default duration each enabling starts from; the authored duration once created.
    float originalTime = 2.5f;

    /// Sets the time left to shake.
    void ShakeForSeconds(float time);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
