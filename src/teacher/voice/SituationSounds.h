#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class AudioSource;
class LipSync;
}  // namespace platform

/// The teacher's situational lines, raised by animation events of her clips: most go through her
/// lip sync with the ambience lowered for their length, a few are plain sounds of its own source.
class SituationSounds : public Behaviour {
    PL_COMPONENT(SituationSounds, Behaviour)
    PL_FIELDS(lipSyncReference, mAudioSource, pinReaction, shoutBeforeLeave, shoutInFear, shoutInFear2, snoring,
              vexaScreem, animalTrap, animalTrapAfter, mouseTrap, mouseTrapAfter, angerDialogue, screamSound)
    PL_METHODS(playPinReaction, ShoutBeforeleave, ShoutInFear, ShoutInFear2, Snoring, VexaScreem, AnimalTrap,
               AnimalTrapAfter, MouseTrap, MouseTrapAfter, AngerSound, ScreamSound)

    /// The teacher's lip sync, found when the component is created.
    Ref<platform::LipSync> lipSyncReference;
    /// Its own plain source.
    Ref<platform::AudioSource> mAudioSource;
    AudioClip pinReaction;
    AudioClip shoutBeforeLeave;
    AudioClip shoutInFear;
    AudioClip shoutInFear2;
    AudioClip snoring;
    AudioClip vexaScreem;
    AudioClip animalTrap;
    AudioClip animalTrapAfter;
    AudioClip mouseTrap;
    AudioClip mouseTrapAfter;
    AudioClip angerDialogue;
    AudioClip screamSound;

    void playPinReaction();
    void ShoutBeforeleave() { Speak(shoutBeforeLeave); }
    void ShoutInFear() { PlayOwn(shoutInFear); }
    void ShoutInFear2() { PlayOwn(shoutInFear2); }
    void Snoring() { PlayOwn(snoring); }
    void VexaScreem();
    void AnimalTrap() { Speak(animalTrap); }
    void AnimalTrapAfter() { Speak(animalTrapAfter); }
    void MouseTrap() { Speak(mouseTrap); }
    void MouseTrapAfter() { Speak(mouseTrapAfter); }
    void AngerSound() { Speak(angerDialogue); }
    /// Her arm layer drops to 0 and the scream plays on the sound manager's effects source.
    void ScreamSound();

    void Awake() override;

private:
    /// Through the lip sync, the ambience lowered for the line's length.
    void Speak(const AudioClip& clip);
    /// Through the lip sync only.
    void LipSyncOnly(const AudioClip& clip);
    /// On its own source, from the start.
    void PlayOwn(const AudioClip& clip);
};
