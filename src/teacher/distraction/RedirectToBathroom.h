#pragma once

#include "platform/render/Material.h"
#include "teacher/distraction/RedirectToMe.h"

/// A distraction point whose arrival hides the teacher's picture-in-picture camera and dyes
/// her hair.
class RedirectToBathroom : public RedirectToMe {
    PL_COMPONENT(RedirectToBathroom, RedirectToMe)
    PL_FIELDS(coloredHairMaterial)

    /// Her body's material after the dye.
    platform::Material coloredHairMaterial;

    void ActionOnReach() override;
};
