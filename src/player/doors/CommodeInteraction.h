#pragma once

#include "platform/ComponentBase.h"
#include "player/props/EnvironmentInteractable.h"

namespace Pranklore_5 {

/// A commode that only plays a sound.
class CommodeInteraction : public EnvironmentInteractable {
    PL_COMPONENT(CommodeInteraction, EnvironmentInteractable)
    PL_FIELDS(Sound)

    /// Played on every use; optional.
    Ref<AudioSource> Sound;

    void OnInteraction() override;
};

}  // namespace Pranklore_5
