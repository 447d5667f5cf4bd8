#pragma once

#include "game_core/state/SingeltonBase.h"
#include "platform/ComponentBase.h"

namespace platform {
class LipSync;
}

/// Speaks the teaser teacher's voice lines through her lip-sync component; a new line cuts the
/// one playing. Found by every teaser component through `Instance()`.
class TeaserDialoguePlayer : public SingeltonBase<TeaserDialoguePlayer> {
    PL_COMPONENT(TeaserDialoguePlayer, SingeltonBase<TeaserDialoguePlayer>)
    PL_FIELDS(lipSync)

    /// The lip-sync component on the teacher; its audio source plays the lines.
    Ref<platform::LipSync> lipSync;

    /// Sets looping on the lip-sync's audio source, hands it the clip and plays it. An empty
    /// clip says nothing.
    void PlayDialogue(const AudioClip& dialogue, bool isLoop);
};
