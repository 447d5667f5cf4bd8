#pragma once

#include "menus/uianim/MoveTween.h"

/// The gift box's move: from where it stands by `offsetPosition`, each time it is enabled.
class GiftBoxMoveTween : public MoveTween {
    PL_COMPONENT(GiftBoxMoveTween, MoveTween)
    PL_FIELDS(offsetPosition)

    Vector3 offsetPosition{0.0f};

    void OnEnable() override;
};
