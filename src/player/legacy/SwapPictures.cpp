/*
 * Runs the base interaction first, then switches off whichever of the two pictures are set.
 */
#include "player/legacy/SwapPictures.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(SwapPictures)

void SwapPictures::OnInteraction() {
    Interactable::OnInteraction();
    if (pictureThree) pictureThree->SetActive(false);
    if (pictureFour) pictureFour->SetActive(false);
}
