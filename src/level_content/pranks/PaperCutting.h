#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Interactable.h"

namespace platform {
class AudioSource;
}

/// Either cuts a paper with the scissors (`papercutting`) or swings a door open with a sound.
class PaperCutting : public Interactable {
    PL_COMPONENT(PaperCutting, Interactable)
    PL_FIELDS(scissor, GhostPaper, door, papercutting, cuttingSound)
    PL_METHODS(OnInteraction)

    /// Shown while it cuts; its animator's clip sets how long.
    Ref<GameObject> scissor;
    /// The cut paper, shown once the cut is done.
    Ref<GameObject> GhostPaper;
    /// Swung open when `papercutting` is not set.
    Ref<GameObject> door;
    bool papercutting = false;
    Ref<platform::AudioSource> cuttingSound;

    void OnInteraction() override;
    Routine CutPaper();
};
