#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/items/ItemRecords.h"

class PlayerController;
class PlayerModelController;
namespace Pranklore_5 {
class ItemCollection;
class InteractableItem;
}  // namespace Pranklore_5

/// The player's hands: apply, place, throw and drop the held item; the hand models and arms.
class ItemsHolder : public Behaviour {
    PL_COMPONENT(ItemsHolder, Behaviour)
    PL_FIELDS(handItems, throwForce, frontPoint, playerController, arms, beesParticleOnScreen)
    PL_METHODS(ThrowCurrentItem, ApplyItem)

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

    /// Applies the held item to the placer under the crosshair.
    void ApplyItem();
    void PlaceCurrentItem(Pranklore_5::ItemCollection* item, Vector3 placementPosition, Vector3 eulerAngles,
                          bool FollowRotation);
    void DestroyItem(Pranklore_5::ItemCollection* item);
    /// The throw and drop entry; `isOnlyExcluding` true means the item only leaves the hands.
    void DropCurrentItem(bool isOnlyExcluding, float wait);
    /// Throws the held item toward the screen centre after 0.2 s.
    void ThrowCurrentItem();
    void ThrowItem(float wait, Pranklore_5::ItemCollection* item, bool isOnlyExcluding);
    Routine ThrowWithDelay(float wait, Ref<Pranklore_5::ItemCollection> item, bool isOnlyExcluding);
    void AdjustItemAngle(Pranklore_5::ItemCollection* item, bool OnlyRotation, bool OnlyPosition);
    /// From the hands to the point 10 units in front of the main camera through the screen centre.
    Vector3 ThrowDirection() const;
    void CheckForWearables(ItemName itemName);
    /// Shows the bare arms (true) or hides them, by their render layer.
    void ToggleArmsRendering(bool b);
    void ShowItem(ItemName itemName);
    /// Whether the first hand model of the kind is shown; false without one.
    bool HasItemInHand(ItemName item) const;
    bool IsWearingGloves() const { return HasItemInHand(ItemName::GLOVES); }
    DummyItem* GetItemByItemName(ItemName itemName);
    DummyItem* GetItem(const Pranklore_5::InteractableItem* item);

    /// Finds the facade.
    void Start() override;

private:
    PlayerModelController* BodyModel() const;
};
