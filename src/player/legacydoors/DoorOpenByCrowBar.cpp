/*
 * Shows a button group when the player's camera enters with the key held, and hides it on exit or
 * on interaction. The key is looked up afresh at each step, and having no `gameManager` counts as
 * having no key.
 */
#include "player/legacydoors/DoorOpenByCrowBar.h"

#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(DoorOpenByCrowBar)

bool DoorOpenByCrowBar::HasKey() const { return gameManager && gameManager->hasKey(DependencyObjectId); }

void DoorOpenByCrowBar::ShowButtonGroup(bool on) {
    if (!interactionBtn) return;
    Transform& button = interactionBtn->transform();
    // A button under an inactive parent stays hidden, so the parent is switched along with it.
    if (Transform* parent = button.parent()) parent->gameObject().SetActive(on);
    interactionBtn->SetActive(on);
    if (button.childCount() > 0) button.GetChild(0)->gameObject().SetActive(on);
}

void DoorOpenByCrowBar::OnTriggerEnter(platform::Collider& other) {
    if (!IsPlayerCamera(other)) return;
    // Recorded before the key test, so the manager gets the camera even when no button appears.
    if (gameManager) gameManager->playerCam = &other.gameObject();
    if (!HasKey()) return;
    ShowButtonGroup(true);
    ShowAndBind();
}

void DoorOpenByCrowBar::OnTriggerExit(platform::Collider& other) {
    if (!IsPlayerCamera(other) || pinPlaced) return;
    ShowButtonGroup(false);
    HideAndUnbind();
}

void DoorOpenByCrowBar::OnInteraction() {
    if (!HasKey() || !interactionBtn) return;
    interactionBtn->SetActive(false);
    if (Transform* parent = interactionBtn->transform().parent()) parent->gameObject().SetActive(false);
}
