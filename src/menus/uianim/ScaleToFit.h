#pragma once

#include "platform/ComponentBase.h"

/// Keeps a layout authored for a 4:3 screen by stretching it on x to the screen's ratio.
class ScaleToFit : public Behaviour {
    PL_COMPONENT(ScaleToFit, Behaviour)
    PL_FIELDS(sideBar, characterTransform, characterTransform2)

    Ref<Transform> sideBar;
    Ref<Transform> characterTransform;
    Ref<Transform> characterTransform2;
    /// The authored ratio.
    float refRatio = 4.0f / 3.0f;
    /// Width over height, as last set.
    float currentRatio = 0;

    void SetScale();
    void Start() override;
};
