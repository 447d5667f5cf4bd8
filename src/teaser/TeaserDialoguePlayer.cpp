/*
 * Hands a voice line to the lip-sync component, testing the component before the clip, so a
 * missing component is logged even when the clip is empty.
 */
#include "teaser/TeaserDialoguePlayer.h"

#include "platform/Engine.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Register.h"

PL_REGISTER(TeaserDialoguePlayer)

void TeaserDialoguePlayer::PlayDialogue(const AudioClip& dialogue, bool isLoop) {
    platform::LipSync* speaker = lipSync.get();
    if (!speaker) {
        platform::Log::Error("TeaserDialoguePlayer: no lip-sync component for the line \"" + dialogue.name + "\"");
        return;
    }
    if (dialogue.empty()) return;
    if (!speaker->audioSource) speaker->audioSource = speaker->GetComponent<AudioSource>();
    // Written for each line, so a looping line does not leave the next one looping.
    if (AudioSource* source = speaker->audioSource.get()) source->loop = isLoop;
    speaker->Play(dialogue);
}
