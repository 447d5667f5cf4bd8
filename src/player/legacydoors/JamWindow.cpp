/*
 * Opens the window on a press if `Opens` finds the key, and otherwise changes nothing. The button
 * and collider are switched off in the same call that starts the leaf tweens, without waiting for
 * them.
 */
#include "player/legacydoors/JamWindow.h"

#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

PL_REGISTER(JamWindow)

bool JamWindow::Opens() const { return gameManager && gameManager->hasKey(DependencyObjectId); }

void JamWindow::OnInteraction() {
    if (!Opens()) return;
    ShowButton(false);
    openWindow();
    if (objCol) objCol->SetEnabled(false);
    if (hiddenObject) hiddenObject->SetActive(true);
    if (tempObj) tempObj->SetActive(false);
}

void JamWindow::openWindow() {
    if (openWindowSound) openWindowSound->Play();
    // The targets are fixed local angles, so a repeated call doesn't turn the leaves further.
    if (doorleft) platform::Tween::LocalRotateTo(doorleft->transform(), {0, 0, -90}, 1.0f);
    if (doorRigh) platform::Tween::LocalRotateTo(doorRigh->transform(), {0, 0, 90}, 1.0f);
}
