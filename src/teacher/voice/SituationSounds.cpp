/*
 * Routes the teacher's lines to one of three outputs: her lip sync, her own audio source or the
 * sound manager. Speak pairs the lip sync with lowered ambience, while PlayOwn leaves the ambience
 * alone. Two reactions choose their route by episode.
 */
#include "teacher/voice/SituationSounds.h"

#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "teacher/TeacherEnums.h"
#include "teacher/voice/VoiceLineSupport.h"

PL_REGISTER(SituationSounds)

namespace {
bool EpisodeFive() { return Constant::currentEpisode == 5; }
}  // namespace

void SituationSounds::Awake() {
    if (!lipSyncReference) lipSyncReference = teacher_voice::TeacherLipSync();
}

void SituationSounds::LipSyncOnly(const AudioClip& clip) {
    if (lipSyncReference) lipSyncReference->Play(clip);
}

void SituationSounds::Speak(const AudioClip& clip) {
    LipSyncOnly(clip);
    teacher_voice::LowerAmbienceFor(*this, clip);
}

void SituationSounds::PlayOwn(const AudioClip& clip) {
    if (!mAudioSource) return;
    // Assigning the clip replaces the previous one, so this source holds one line at a time.
    mAudioSource->clip = clip;
    mAudioSource->Play();
}

void SituationSounds::playPinReaction() {
    if (EpisodeFive()) PlayOwn(pinReaction);
    else LipSyncOnly(pinReaction);
}

// In episode five the scream uses her own source and the ambience stays up.
void SituationSounds::VexaScreem() {
    if (EpisodeFive()) PlayOwn(vexaScreem);
    else Speak(vexaScreem);
}

void SituationSounds::ScreamSound() {
    if (auto* animator = GetComponent<platform::Animator>())
        animator->SetLayerWeight(static_cast<int>(AnimationLayerNames::OneArmLayer), 0);
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySingle(screamSound, 1);
    // The scream bypasses Speak, so the ambience has to be lowered here.
    teacher_voice::LowerAmbienceFor(*this, screamSound);
}
