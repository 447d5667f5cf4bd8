#include "multiplayer/ReplayPopUp.h"

#include "multiplayer/CommonMethods.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/net/NetworkView.h"

PL_REGISTER(ReplayPopUp)

void ReplayPopUp::OkPressed() {
    CommonMethods::Call_RPC(GetComponent<platform::net::NetworkView>(), "ReplayConfirmationPopup",
                            platform::net::RpcTarget::Others);
}

// Sending the invitation on Cancel as well would invite the player who declined.
void ReplayPopUp::CancelPressed() { gameObject().SetActive(false); }
