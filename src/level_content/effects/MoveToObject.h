#pragma once

#include "platform/ComponentBase.h"
#include "platform/tween/Ease.h"

/// Each time it is enabled: a tween move to another object; this component may then remove itself.
class MoveToObject : public Behaviour {
    PL_COMPONENT(MoveToObject, Behaviour)
    PL_FIELDS(nullifyParent, targetObject, moveTime, easeType, destroyAfterTime, destroyTime)

    /// Leaves its parent first.
    bool nullifyParent = false;
    /// None: no move.
    Ref<GameObject> targetObject;
    /// [Limit: >= 0]
    float moveTime = 0;
    platform::Ease easeType = platform::Ease::OutBounce;
    /// Removes this component, not the object, `destroyTime` seconds later.
    bool destroyAfterTime = false;
    float destroyTime = 0;

    void OnEnable() override;
};
