/*
 * Finds the object's NetworkView on first use and keeps the pointer; a null result is looked up
 * again next time.
 */
#include "platform/net/NetworkBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/net/NetworkView.h"

namespace platform::net {

PL_REGISTER(NetworkBehaviour)

NetworkView* NetworkBehaviour::networkView() {
    if (!view_) view_ = gameObject().GetComponent<NetworkView>();
    return view_;
}

}  // namespace platform::net
