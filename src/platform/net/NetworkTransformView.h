#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform::net {

/// Keeps an object's position and rotation the same on every client: the owner's copy sends
/// them, the other copies take what arrives. Disabled, nothing is sent or taken.
class NetworkTransformView : public Behaviour {
    PL_COMPONENT(NetworkTransformView, Behaviour)
    PL_FIELDS(synchronizePosition, synchronizeRotation)

public:
    bool synchronizePosition = true;
    bool synchronizeRotation = true;

    /// A state that arrived from the owner; ignored on the owner's own copy and while disabled.
    void ApplyRemote(const Vector3& position, const Quaternion& rotation);
    /// States taken so far (tests and the timeline).
    int received() const { return received_; }

private:
    int received_ = 0;
};

}  // namespace platform::net
