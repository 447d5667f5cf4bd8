#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

/// Draws its image toward `targetRect` every frame.
class ScreenSpaceMove : public Behaviour {
    PL_COMPONENT(ScreenSpaceMove, Behaviour)
    PL_FIELDS(targetRect, movementSpeed)
    PL_METHODS(StarDisable)

    Ref<platform::RectTransform> targetRect;
    /// Fraction of the remaining way per second. [Limit: >= 0]
    float movementSpeed = 15;
    /// Its own image, found when started.
    Ref<platform::Image> img;

    /// Shows the stars balance on the HUD and deactivates its object.
    void StarDisable();

    void Start() override;
    void Update() override;
};
