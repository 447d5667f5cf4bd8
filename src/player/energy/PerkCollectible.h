#pragma once

#include <string>

#include "player/energy/PerkKinds.h"
#include "player/items/ItemCollection.h"

namespace platform {
class Animator;
}

namespace Pranklore_5 {

/// The in-level pickup of a star or an energy drink; its interaction replaces the collect flight.
class PerkCollectible : public ItemCollection {
    PL_COMPONENT(PerkCollectible, ItemCollection)
    PL_FIELDS(perk, objectAnimator, objectAnimatorString, isTutorialCollectible, isPrefBasedItem, DestroyTime)
    PL_METHODS(EnergyDrinkItemBehaviour, StarItemBehaviour)

    PerkType perk = PerkType::ENERGY_CAN;
    /// The pickup's own animation, optional.
    Ref<platform::Animator> objectAnimator;
    /// Its trigger.
    std::string objectAnimatorString = "Animate";
    /// Collecting it completes the running tutorial step.
    bool isTutorialCollectible = false;
    /// Once collected it is never shown again.
    bool isPrefBasedItem = false;
    /// Seconds until the picked object is removed. [Limit: >= 0]
    float DestroyTime = 2;

    void Start() override;
    void OnInteraction() override;
    /// Drunk at once below the refill threshold, otherwise one more drink in stock.
    void EnergyDrinkItemBehaviour();
    /// One more star in the saved balance and in the level's count.
    void StarItemBehaviour();
    /// A drink plays its animation only when it will be drunk; other pickups always do.
    bool canPlayAnimation() const;

private:
    Routine CollectPerk();
    bool collected_ = false;
};

}  // namespace Pranklore_5
