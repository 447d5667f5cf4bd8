/*
 * Starts the line, the reaction and the tipping together in OnEnable; ParticleEnable adds the
 * sound and water while the bucket is still turning.
 */
#include "teaser/props/IceBucketAction.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(IceBucketAction)

void IceBucketAction::OnEnable() {
    BeginPrank(kHoldOff, kStockIndex);
    SpeakRandom(propHitOnBodyDialogue, "ice bucket");
    PlayReaction("Body", kReactionIndex);
    if (GameObject* bucket = FirstChild())
        platform::Tween::RotateTo(bucket->transform(), {-250.0f, 0.0f, 0.0f}, kTipSeconds);
    Invoke("ParticleEnable", kWaterDelay);
    IsObjectHit = true;
    // This counts from the start, so a face time under 1.5 s cuts the tipping short.
    Invoke("DestroyObject", destroyTimeForFaceHit);
}

void IceBucketAction::ParticleEnable() {
    PlayHitSource();
    if (WaterParticle) WaterParticle->SetActive(true);
    if (WaterSplatter) WaterSplatter->SetActive(true);
}
