#pragma once

#include "platform/ComponentBase.h"

namespace Pranklore_5 {

/// The bear trap's teacher-detection child: her arrival switches the trap off after a delay.
class VexaDetection : public Behaviour {
    PL_COMPONENT(VexaDetection, Behaviour)
    PL_FIELDS(CameraAngle, CameraPosition, DisableTrapTime, Trap)
    PL_METHODS(DisableTrap)

    /// Authored; not used.
    Vector3 CameraAngle{0.0f};
    /// Authored; not used.
    Vector3 CameraPosition{0.0f};
    /// Seconds from her arrival to the trap going off. [Limit: >= 0]
    float DisableTrapTime = 0;
    Ref<GameObject> Trap;

    void DisableTrap();
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace Pranklore_5
