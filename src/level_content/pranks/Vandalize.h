#pragma once

#include "platform/ComponentBase.h"

class HUD;

/// The spray prank's watcher; the condition it waits for never comes, so it only finds the HUD.
class Vandalize : public Behaviour {
    PL_COMPONENT(Vandalize, Behaviour)
    PL_FIELDS(mHud)

    /// Found by the "HUD" tag at start-up.
    Ref<HUD> mHud;

    void Start() override;
};
