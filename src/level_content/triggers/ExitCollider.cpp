/*
 * Handles the player leaving the house. Entry is filtered by the player tag, exit is not, and both
 * sound references are used without needing the other.
 */
#include "level_content/triggers/ExitCollider.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(ExitCollider)

void ExitCollider::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER)) return;
    if (internalSound) internalSound->Stop();
    if (entranceCollider) entranceCollider->SetActive(true);
    // Played at a point in the world, not by a source on this object, which is switched off next.
    platform::AudioSource::PlayClipAtPoint(exitSound, transform().position());
    gameObject().SetActive(false);
}

void ExitCollider::OnTriggerExit(platform::Collider& other) {
    (void)other;
    platform::Time::SetTimeScale(1);
}
