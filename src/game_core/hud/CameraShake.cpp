/*
 * Jitters a transform around its rest local position until a countdown ends, then disables itself;
 * each enabling restarts it from the authored duration.
 */
#include "game_core/hud/CameraShake.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(CameraShake)

void CameraShake::ShakeForSeconds(float time) { shakeDuration = time; }

void CameraShake::Awake() {
    originalTime = shakeDuration;
    if (!camTransform) camTransform = &transform();
}

void CameraShake::OnEnable() {
    // Overwrites a ShakeForSeconds made while disabled, so enable first and set the time
    // afterwards.
    shakeDuration = originalTime;
    if (camTransform) originalPos = camTransform->localPosition();
}

void CameraShake::Update() {
    if (!camTransform) return;
    if (shakeDuration > 0) {
        camTransform->SetLocalPosition(originalPos + Random::Source().insideUnitSphere() * shakeAmount);
        // With a decreaseFactor of 2, a 3 s shake lasts 1.5 s.
        shakeDuration -= Time::deltaTime() * decreaseFactor;
        return;
    }
    // The end of any shake also ends the electric overlay, whatever started the shake.
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->mhud) hub->mhud->Toggle_ScreenEffect(false);
    shakeDuration = 0;
    SetEnabled(false);
    camTransform->SetLocalPosition(originalPos);
}
