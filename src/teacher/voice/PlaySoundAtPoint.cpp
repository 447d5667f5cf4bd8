/*
 * Plays a delayed line when the teacher enters the trigger, using the lip sync wired in or else
 * found at creation.
 */
#include "teacher/voice/PlaySoundAtPoint.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "teacher/voice/VoiceLineSupport.h"

PL_REGISTER(PlaySoundAtPoint)

void PlaySoundAtPoint::Awake() {
    if (!lipSyncReference) lipSyncReference = teacher_voice::TeacherLipSync();
}

void PlaySoundAtPoint::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::ENEMY)) return;
    if (!audioToPlay.empty()) StartCoroutine(PlayAfterWait());
    // Switched off at entry, not after the line, so she cannot trigger it again during the delay.
    if (!IsRepititive && ColliderToDetect) ColliderToDetect->SetEnabled(false);
}

Routine PlaySoundAtPoint::PlayAfterWait() {
    co_await WaitForSeconds{WaitToPlayDialogue};
    if (lipSyncReference) lipSyncReference->Play(audioToPlay);
}
