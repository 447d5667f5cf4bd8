#pragma once

#include <vector>

#include "platform/Engine.h"
#include "player/ItemRecords.h"

class PlayerController;

/// The player's hands: the hand models and arms, and the throw of the held item.
class ItemsHolder : public Behaviour {
    PL_COMPONENT(ItemsHolder, Behaviour)
    PL_FIELDS(handItems, throwForce, frontPoint, playerController, arms, beesParticleOnScreen)
    PL_METHODS(ThrowCurrentItem)

    /// The hand models, one per kind shown in the hands or worn.
    std::vector<DummyItem> handItems;
    /// The force of a throw.
    float throwForce = 400;
    /// A point in front of the view where a thrown item starts.
    Ref<Transform> frontPoint;
    /// Found on the same object when the hands start.
    Ref<PlayerController> playerController;
    /// The first-person arms, whose render layer shows or hides them.
    std::vector<Ref<GameObject>> arms;
    /// The on-screen bees of the bee-sting hazard.
    Ref<GameObject> beesParticleOnScreen;

    /// Throws the held item toward the screen centre.
    void ThrowCurrentItem();
    /// Shows the bare arms (true) or hides them, by their render layer.
    void ToggleArmsRendering(bool b);
    /// Whether the first hand model of the kind is shown; false without one.
    bool HasItemInHand(ItemName item) const;

    /// Finds the facade.
    void Start() override;
};
