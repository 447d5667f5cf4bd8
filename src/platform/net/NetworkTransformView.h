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
    /// A state from the room server: the copy moves to it over the send interval, or jumps
    /// there when it is further than kSnapDistance.
    void ReceivePose(const Vector3& position, const Quaternion& rotation);
    /// States taken so far (tests and the timeline).
    int received() const { return received_; }
    /// Poses the owner's copy sent.
    int sent() const { return sent_; }

    /// The owner sends about ten poses a second while it moves, and one a second at rest.
    static constexpr float kSendInterval = 0.1f;
    static constexpr float kRestInterval = 1.0f;
    static constexpr float kSnapDistance = 3.0f;

    void Update() override;

private:
    int received_ = 0;
    int sent_ = 0;
    float sinceSent_ = 0;
    bool hasSent_ = false;
    Vector3 lastSentPosition_{0, 0, 0};
    Quaternion lastSentRotation_{1, 0, 0, 0};
    bool hasTarget_ = false;
    Vector3 targetPosition_{0, 0, 0};
    Quaternion targetRotation_{1, 0, 0, 0};
};

}  // namespace platform::net
