/*
 * On arrival, hides the secondary camera and changes the body mesh's material before the base
 * arrival steps run; each change is skipped if the controller lacks the part it needs.
 */
#include "teacher/distraction/RedirectToBathroom.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "teacher/chase/NeighbourController.h"

PL_REGISTER(RedirectToBathroom)

void RedirectToBathroom::ActionOnReach() {
    if (neighbourController && neighbourController->secondaryCamera) neighbourController->secondaryCamera->SetActive(false);
    if (neighbourController && neighbourController->bodyMesh)
        neighbourController->bodyMesh->SetMaterial(coloredHairMaterial);
    RedirectToMe::ActionOnReach();
}
