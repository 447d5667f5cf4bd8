#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/items/ItemRecords.h"

namespace Pranklore_5 {

/// The player's own sounds by kind, and the sprint's breathing object.
class PlayerSoundsHaandler : public Behaviour {
    PL_COMPONENT(PlayerSoundsHaandler, Behaviour)
    PL_FIELDS(playerAudioClips, audioSource, sprintAudioObject, currentSound)

    /// The player's sound table.
    std::vector<AudioClipType> playerAudioClips;
    /// The player's source, found at start.
    Ref<AudioSource> audioSource;
    /// Shown while the chase sprint runs fast.
    Ref<GameObject> sprintAudioObject;
    /// The last kind requested.
    SoundType currentSound = SoundType::WALK;

    /// The last kind requested.
    SoundType CurrentlyPlayingSound() const { return currentSound; }
    /// A one-shot entry plays at once; a looping entry becomes the source's clip without playing.
    void PlaySound(SoundType type);
    /// Shows or hides the sprint's breathing object.
    void Toggle_Sprint_Audio(bool b);

    /// Finds the audio source.
    void Start() override;
};

}  // namespace Pranklore_5
