#include "teacher/distraction/RedirectToBathroom.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/chase/NeighbourController.h"

PL_REGISTER(RedirectToBathroom)

void RedirectToBathroom::ActionOnReach() {
    if (neighbourController && neighbourController->secondaryCamera) neighbourController->secondaryCamera->SetActive(false);
    // Waits for: the hub's body mesh (NeighbourController.bodyMesh), which takes
    // coloredHairMaterial here.
    RedirectToMe::ActionOnReach();
}
