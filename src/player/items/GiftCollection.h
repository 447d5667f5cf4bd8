#pragma once

#include "platform/ComponentBase.h"
#include "player/items/ItemCollection.h"

namespace Pranklore_5 {

/// A gift that only flies toward the camera and stays where the flight ends.
class GiftCollection : public ItemCollection {
    PL_COMPONENT(GiftCollection, ItemCollection)

    void Start() override;
    void OnInteraction() override;
};

}  // namespace Pranklore_5
