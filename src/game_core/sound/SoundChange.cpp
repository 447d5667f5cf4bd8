/*
 * Reacts to the player entering a trigger: silences the night sound, activates the exit collider,
 * plays a clip and switches itself off, so it fires once per activation.
 */
#include "game_core/sound/SoundChange.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(SoundChange)

void SoundChange::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag(Constant::TAG::PLAYER)) return;
    if (nightSound) nightSound->Stop();
    if (exitCollider) exitCollider->SetActive(true);
    // Played at a point in the world rather than from a source on this object, so the deactivation
    // below does not cut it.
    AudioSource::PlayClipAtPoint(internalSound, transform().position());
    gameObject().SetActive(false);
}

void SoundChange::OnTriggerExit(platform::Collider&) { Time::SetTimeScale(1); }
