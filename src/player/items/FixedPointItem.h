#pragma once

#include "platform/ComponentBase.h"
#include "player/items/ItemCollection.h"

namespace Pranklore_5 {

/// A collectable that lies down at a fixed angle when placed.
class FixedPointItem : public ItemCollection {
    PL_COMPONENT(FixedPointItem, ItemCollection)
    PL_FIELDS(extraRotationTAdd, defaultEulerAngle, useOnInteractionOnPlacement, addExtraRotation)

    /// Degrees it turns about its own x axis after lying down.
    float extraRotationTAdd = 8;
    /// The rotation it lies in.
    Vector3 defaultEulerAngle{-90, 0, 0};
    /// Its timed object lists run when it is placed.
    bool useOnInteractionOnPlacement = false;
    /// Lies down turned to the player's heading and tilted.
    bool addExtraRotation = true;

    void ApplyObjectOnPoint(Vector3 point, float time, Vector3 eulerAngles, bool FollowRotation) override;
};

}  // namespace Pranklore_5
