/*
 * Times the rematch answer with a coroutine started on each enable.
 */
#include "multiplayer/ReplayConfirmation.h"

#include <string>

#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/PhotonConnectionManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Text.h"

PL_REGISTER(ReplayConfirmation)

void ReplayConfirmation::OnEnable() { StartCoroutine(Count()); }

Routine ReplayConfirmation::Count() {
    // The wait precedes the write, so 10 appears after one second and 1 after ten, when the popup
    // closes at once.
    for (int left = kAnswerSeconds; left >= 1; --left) {
        co_await WaitForSeconds{1.0f};
        if (Timer) Timer->text = std::to_string(left);
    }
    // No co_await follows, so the remaining calls still run after the object is deactivated.
    gameObject().SetActive(false);
    if (GameManagerMultiplayer* match = GameManagerMultiplayer::Instance.get()) match->DisableControls();
    if (PhotonConnectionManager* connection = PhotonConnectionManager::instance.get()) connection->DisableConnection();
}
