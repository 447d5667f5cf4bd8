#pragma once

#include <vector>

#include "teacher/distraction/RedirectToMe.h"

namespace platform {
class Image;
}

/// A distraction point that darkens the screen, places the teacher at its start spot while it
/// is dark, and only then waits and draws her as any point does.
class RedirectEnemyToMeUpdated : public RedirectToMe {
    PL_COMPONENT(RedirectEnemyToMeUpdated, RedirectToMe)
    PL_FIELDS(color, fadingImage, positionOnRedirectStart, enableObjectsDuringFading)

    /// The working copy of the fade image's colour.
    Color color;
    /// The full-screen image that fades in and out.
    Ref<platform::Image> fadingImage;
    /// Where the teacher is placed while the screen is dark.
    Ref<Transform> positionOnRedirectStart;
    /// Switched on while the screen is dark.
    std::vector<Ref<GameObject>> enableObjectsDuringFading;

    /// The fade in, the teleport with the start's wait, the fade out.
    Routine FadingAndActions();
    /// The teleport: her agent and navigator off, her body placed, the agent back on, then the
    /// wait before the start. The navigator stays off.
    virtual void ActionsDuringFading();

    void OnEnable() override;
};
