/*
 * Starts a randomly drawn dance when the prop is enabled and schedules its end. The dance number
 * picks the reaction, the music and whether the camera moves in.
 */
#include "teaser/props/BoomBoxAction.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

PL_REGISTER(BoomBoxAction)

void BoomBoxAction::OnEnable() { StartDance(Random::Range(1, 4)); }

void BoomBoxAction::StartDance(int DanceIndex) {
    BeginPrank(kHoldOff, kStockIndex);
    IsObjectHit = true;
    // Dances count from 1, so dance 3 asks for reaction 8 + 3 - 1 = 10.
    PlayReaction("Body", kFirstDanceReaction + DanceIndex - 1);
    Invoke("DestroyObject", kDanceSeconds);
    if (DanceIndex == 3) MoveCameraToDepth(kCloseCameraDepth);
    // Music is indexed by the dance number itself, so dance 3 needs four entries. Without one, the
    // dance and its timed end still go ahead in silence.
    if (DanceIndex < 0 || DanceIndex >= static_cast<int>(DanceMusics.size())) {
        platform::Log::Warning("BoomBoxAction: no music for dance " + std::to_string(DanceIndex));
        return;
    }
    if (hitSource) {
        hitSource->clip = DanceMusics[static_cast<std::size_t>(DanceIndex)];
        hitSource->Play();
    }
}

void BoomBoxAction::MoveCameraToDepth(float depth) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    Transform& t = camera->transform();
    // Its world x and y, taken as local ones: the teaser camera stands at its parent's origin.
    const Vector3 at = t.position();
    platform::Tween::LocalMoveTo(t, {at.x, at.y, depth}, kCameraSeconds);
}

void BoomBoxAction::DestroyObject() {
    // Runs after each dance, though only the third moved the camera.
    MoveCameraToDepth(kNormalCameraDepth);
    PropGenericReaction::DestroyObject();
}
