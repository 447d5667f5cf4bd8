#pragma once

#include "platform/Engine.h"

namespace Pranklore_5 {
class ItemCollection;
}

/// Marks a throwable item that can hit the teacher.
class ItemHitReaction : public Behaviour {
    PL_COMPONENT(ItemHitReaction, Behaviour)
    PL_FIELDS(myItem, IsObjectHit, canImpactTeacher)

    /// The thrown item.
    Ref<Pranklore_5::ItemCollection> myItem;
    /// This item has already hit her.
    bool IsObjectHit = false;
    /// The item may hit her now.
    bool canImpactTeacher = false;
};
