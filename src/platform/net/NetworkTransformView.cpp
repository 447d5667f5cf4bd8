/*
 * Carries an object's pose from the owner's copy to the others. In a room on a real server, Update
 * either sends the local pose at a limited rate or eases towards the target that ReceivePose
 * stored. ApplyRemote writes a pose at once and leaves that target alone.
 */
#include "platform/net/NetworkTransformView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/net/NetService.h"
#include "platform/net/NetworkView.h"

namespace platform::net {

PL_REGISTER(NetworkTransformView)

void NetworkTransformView::ApplyRemote(const Vector3& position, const Quaternion& rotation) {
    if (!enabled()) return;
    const NetworkView* view = gameObject().GetComponent<NetworkView>();
    if (view && view->IsMine()) return;
    ++received_;
    if (synchronizePosition) transform().SetPosition(position);
    if (synchronizeRotation) transform().SetRotation(rotation);
}


void NetworkTransformView::ReceivePose(const Vector3& position, const Quaternion& rotation) {
    if (!enabled()) return;
    const NetworkView* view = gameObject().GetComponent<NetworkView>();
    if (view && view->IsMine()) return;
    ++received_;
    // The first pose is taken at once, as is one more than 3 units away, so a long jump is not
    // drawn as a slide.
    if (!hasTarget_ || glm::length(position - transform().position()) > kSnapDistance) {
        if (synchronizePosition) transform().SetPosition(position);
        if (synchronizeRotation) transform().SetRotation(rotation);
    }
    // Stored after a jump too; otherwise Update would pull the copy back towards the older target.
    hasTarget_ = true;
    targetPosition_ = position;
    targetRotation_ = rotation;
}

void NetworkTransformView::Update() {
    NetService& service = NetService::Current();
    if (!service.usesServer() || !service.InRoom()) return;
    const NetworkView* view = gameObject().GetComponent<NetworkView>();
    if (!view) return;
    const float dt = gameObject().world().unscaledDeltaTime();
    if (view->IsMine()) {
        sinceSent_ += dt;
        const Vector3 p = transform().position();
        const Quaternion q = transform().rotation();
        // Measured from the last pose sent, so slow drift adds up until it counts. The absolute
        // value is needed because q and -q are the same rotation; 0.99999 corresponds to a turn of
        // about half a degree.
        const bool moved = !hasSent_ || glm::length(p - lastSentPosition_) > 1e-3f ||
                           std::abs(glm::dot(q, lastSentRotation_)) < 0.99999f;
        // The timer keeps running at rest, so a movement that starts 0.1 s or more after the last
        // send goes out immediately.
        if ((moved && sinceSent_ >= kSendInterval) || sinceSent_ >= kRestInterval) {
            service.SendPose(view->viewID, p, q);
            ++sent_;
            sinceSent_ = 0;
            hasSent_ = true;
            lastSentPosition_ = p;
            lastSentRotation_ = q;
        }
        return;
    }
    if (!hasTarget_) return;
    // Covers the distance to the last pose over one send interval.
    const float t = std::min(1.0f, dt / kSendInterval);
    // With dt 0.02, t is 0.2 and the frame covers a fifth of the gap still left; from dt 0.1 up, t
    // is 1 and the copy lands on the target.
    if (synchronizePosition) transform().SetPosition(transform().position() + (targetPosition_ - transform().position()) * t);
    if (synchronizeRotation) transform().SetRotation(Quat::Slerp(transform().rotation(), targetRotation_, t));
}

}  // namespace platform::net
