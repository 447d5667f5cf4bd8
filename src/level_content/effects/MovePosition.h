#pragma once

#include "platform/ComponentBase.h"
#include "platform/tween/Ease.h"

/// Each time it is enabled: a tween move by an offset; this component may then remove itself.
class MovePosition : public Behaviour {
    PL_COMPONENT(MovePosition, Behaviour)
    PL_FIELDS(nullifyParent, positionOffset, moveTime, easeType, destroyAfterTime, destroyTime)

    /// Leaves its parent first.
    bool nullifyParent = false;
    Vector3 positionOffset{0, 0.1f, 0};
    /// [Limit: >= 0]
    float moveTime = 0;
    platform::Ease easeType = platform::Ease::OutBounce;
    /// Removes this component, not the object, `destroyTime` seconds later.
    bool destroyAfterTime = false;
    float destroyTime = 0;

    void OnEnable() override;
};
