#pragma once

#include <string>

#include "platform/ComponentBase.h"

/// Keeps a camera pointed at a target, optionally putting the yaw on its parent pivot.
class LookToTarget : public Behaviour {
    PL_COMPONENT(LookToTarget, Behaviour)
    PL_FIELDS(target, shouldAutoDetectTarget, targetName, isCamPivotOnParent)

    /// What to look at.
    Ref<Transform> target;
    /// Look the target up by name at start.
    bool shouldAutoDetectTarget = false;
    /// The target's object name.
    std::string targetName;
    /// Put the yaw on the parent.
    bool isCamPivotOnParent = false;

    void Start() override;
    void Update() override;
};
