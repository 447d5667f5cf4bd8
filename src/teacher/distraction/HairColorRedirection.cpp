/*
 * Wraps the base point's enable and arrival with a switch of the teacher's secondary camera: off
 * before the base countdown starts, on before the base arrival steps run.
 */
#include "teacher/distraction/HairColorRedirection.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/chase/NeighbourController.h"

PL_REGISTER(HairColorRedirection)

void HairColorRedirection::ShowPictureInPicture(bool on) {
    if (neighbourController && neighbourController->secondaryCamera) neighbourController->secondaryCamera->SetActive(on);
}

void HairColorRedirection::OnEnable() {
    ShowPictureInPicture(false);
    RedirectToMe::OnEnable();
}

void HairColorRedirection::ActionOnReach() {
    ShowPictureInPicture(true);
    RedirectToMe::ActionOnReach();
}
