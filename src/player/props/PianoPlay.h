#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/items/ItemKinds.h"
#include "player/props/EnvironmentInteractable.h"

namespace Pranklore_5 {

/// A piano that plays one of its pieces and falls silent after a set time.
class PianoPlay : public EnvironmentInteractable {
    PL_COMPONENT(PianoPlay, EnvironmentInteractable)
    PL_FIELDS(PianoSounds, audioType, TimeToDisableSoundRange, LoopDisableSoundRange)
    PL_METHODS(DisableSoundRangeCollider)

    /// The pieces, one picked at random per use.
    std::vector<AudioClip> PianoSounds;
    /// Whether a piece loops until cut or plays once.
    AudioPlayType audioType = AudioPlayType::PLAY_ONE_SHOT;
    /// Seconds a one-shot piece may sound. [Limit: >= 0]
    float TimeToDisableSoundRange = 0;
    /// Seconds a looping piece may sound. [Limit: >= 0]
    float LoopDisableSoundRange = 0;

    /// Plays a piece on the prop's own source; no base interaction.
    void OnInteraction() override;
    /// Disables the source, which ends the piece.
    void DisableSoundRangeCollider();
};

}  // namespace Pranklore_5
