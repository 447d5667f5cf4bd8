#include "multiplayer/ReplayConfirmation.h"

#include <string>

#include "multiplayer/GameManagerMultiplayer.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Text.h"

PL_REGISTER(ReplayConfirmation)

void ReplayConfirmation::OnEnable() { StartCoroutine(Count()); }

Routine ReplayConfirmation::Count() {
    for (int left = kAnswerSeconds; left >= 1; --left) {
        co_await WaitForSeconds{1.0f};
        if (Timer) Timer->text = std::to_string(left);
    }
    gameObject().SetActive(false);
    if (GameManagerMultiplayer* match = GameManagerMultiplayer::Instance.get()) match->DisableControls();
    // Waits for: the connection manager (PhotonConnectionManager.DisableConnection leaves the room here).
}
