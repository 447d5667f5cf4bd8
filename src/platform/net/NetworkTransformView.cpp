#include "platform/net/NetworkTransformView.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/core/Transform.h"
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

}  // namespace platform::net
