#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Interactable.h"

/// A legacy interactable that takes two pictures down after its interaction.
class SwapPictures : public Interactable {
    PL_COMPONENT(SwapPictures, Interactable)
    PL_FIELDS(pictureThree, pictureFour, swapPicSound)

    Ref<GameObject> pictureThree, pictureFour;
    /// Not played.
    Ref<AudioSource> swapPicSound;

    void OnInteraction() override;
};
