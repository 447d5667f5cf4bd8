#pragma once

#include "menus/uianim/UiAnimRecords.h"
#include "platform/ComponentBase.h"

namespace platform {
class RectTransform;
}  // namespace platform

/// Places its rectangle between `StartPos` and `TargetPos` after each frame's animation.
class RectMover : public Behaviour {
    PL_COMPONENT(RectMover, Behaviour)
    PL_FIELDS(rect, StartPos, TargetPos, movementSpeed, loopType)

    /// Its own rectangle, found when started.
    Ref<platform::RectTransform> rect;
    Vector2 StartPos{0.0f};
    Vector2 TargetPos{0.0f};
    float movementSpeed = 0;
    /// Not read.
    LoopType loopType = LoopType::Loop;

    void Start() override;
    void LateUpdate() override;
};
