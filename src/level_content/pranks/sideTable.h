#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Interactable.h"

namespace platform {
class AudioSource;
}

/// A side table: with `targetChokey` its use shows the pictures, swings the door and plays a sound.
class sideTable : public Interactable {
    PL_COMPONENT(sideTable, Interactable)
    PL_FIELDS(pics, door, targetChokey, chokeySound)
    PL_METHODS(OnInteraction, showPics)

    Ref<GameObject> pics;
    Ref<GameObject> door;
    bool targetChokey = false;
    Ref<platform::AudioSource> chokeySound;

    void OnInteraction() override;
    void showPics();
};
