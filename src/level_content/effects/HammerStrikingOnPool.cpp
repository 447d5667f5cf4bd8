/*
 * Shakes the camera briefly and sends the clip to the shared SoundManager; either half works when
 * the other's object is absent.
 */
#include "level_content/effects/HammerStrikingOnPool.h"

#include "game_core/sound/SoundManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(HammerStrikingOnPool)

void HammerStrikingOnPool::ShakeCamera() {
    if (cameraToShake) platform::Tween::ShakePosition(cameraToShake->transform(), Vector3{0.2f}, 0.2f);
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySingle(audioToPlay, 1.0f);
}
