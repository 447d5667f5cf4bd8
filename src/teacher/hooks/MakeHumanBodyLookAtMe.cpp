/*
 * Borrows the teacher's look-at driver for a set time: OnEnable finds it through the hub, hands it
 * the settings and books the release by name, which disables the driver again.
 */
#include "teacher/hooks/MakeHumanBodyLookAtMe.h"

#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/hooks/RotateHumanBodyToLook.h"

PL_REGISTER(MakeHumanBodyLookAtMe)

void MakeHumanBodyLookAtMe::OnEnable() {
    GameManager* hub = GameManager::Instance.get();
    // Without a hub or a teacher, a driver already set in the field is used.
    if (hub && hub->neighbourController) humanBodyToRotate = hub->neighbourController->myBodyForRotation;
    if (!humanBodyToRotate) return;
    HoldHumanBodyRotation();
    Invoke("ReleaseHumanBodyRotation", timeForLookAtMe);
}

void MakeHumanBodyLookAtMe::HoldHumanBodyRotation() {
    if (!humanBodyToRotate) return;
    // An already enabled driver keeps the bone it resolved; only target and offset change.
    humanBodyToRotate->bodyPartToRotate = bodyPartToRotate;
    humanBodyToRotate->target = target;
    humanBodyToRotate->offset = offset;
    // Enabled last, because the driver resolves its bone from bodyPartToRotate in its own
    // OnEnable.
    humanBodyToRotate->SetEnabled(true);
}

void MakeHumanBodyLookAtMe::ReleaseHumanBodyRotation() {
    if (humanBodyToRotate) humanBodyToRotate->SetEnabled(false);
}
