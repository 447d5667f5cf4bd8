#pragma once

#include "platform/ComponentBase.h"
#include "teaser/props/PropGenericReaction.h"

class ThrowItemFromSling;
namespace platform {
class Animator;
}

/// The sling shot (stock index 11): a tap on her face or body aims its ammo at the berry spot nearest
/// the tap and shoots; the shot animation lets the ammo go. A tap on a leg is refused.
class SlingShotAction : public PropGenericReaction {
    PL_COMPONENT(SlingShotAction, PropGenericReaction)
    PL_FIELDS(throwItemFromSlingObj, slingAnimator, DisableTimeForFace, DisableTimeForBody, pointToThrow, EnableBerry)
    PL_METHODS(DisableObject)

    static constexpr int kStockIndex = 11;
    static constexpr int kReactionIndex = 15;
    /// The idle counter while the shot plays.
    static constexpr int kHoldOff = -20;
    /// Seconds from the shot to her reaction, and from then until the ammo is removed.
    static constexpr float kReactionDelay = 0.2f;
    static constexpr float kAmmoRemovalDelay = 0.5f;

    /// The ammo holder on the sling.
    Ref<ThrowItemFromSling> throwItemFromSlingObj;
    Ref<platform::Animator> slingAnimator;
    /// Seconds from the shot until the sling model goes. [Limit: >= 0]
    float DisableTimeForFace = 3;
    float DisableTimeForBody = 3;
    /// Where the ammo is shot.
    Vector3 pointToThrow{0.0f};
    /// The ammo picked for this shot.
    Ref<GameObject> EnableBerry;

    void Start() override;
    void ApplyObject(const platform::RaycastHit& hit) override;
    /// The sling model hidden; the prop ends after its face time.
    void DisableObject();

private:
    Routine ReactThenDropAmmo(std::string tag);
};
