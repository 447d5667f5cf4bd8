#pragma once

#include <vector>

#include "platform/ComponentBase.h"

class SlingShotAction;

/// The sling's ammo: one kind, drawn when the sling is made, sits in the sling until the shot
/// animation lets it fly at the point the sling aimed at. It sits beside the sling's animator.
class ThrowItemFromSling : public Behaviour {
    PL_COMPONENT(ThrowItemFromSling, Behaviour)
    PL_FIELDS(items, slingShotAction, itemIndex)
    PL_METHODS(ThrowItemToTeacher)

    /// The ammo kinds, children of the sling; each berry spot on her holds one child per kind.
    std::vector<Ref<GameObject>> items;
    Ref<SlingShotAction> slingShotAction;
    /// The ammo kind picked, -1 before.
    int itemIndex = -1;

    void Awake() override;
    /// The shot animation's event: the ammo leaves the sling toward the aimed point.
    void ThrowItemToTeacher();

    /// The ammo picked, or null.
    GameObject* PickedItem() const;
};
