#pragma once

#include <vector>

#include "platform/ComponentBase.h"

class CoinsAnimation;

/// Sends its stars to `finalPosition` when enabled and switches itself off 1.5 s later.
class StarsEffect : public Behaviour {
    PL_COMPONENT(StarsEffect, Behaviour)
    PL_FIELDS(stars, finalPosition)
    PL_METHODS(DisableMySelf)

    std::vector<Ref<CoinsAnimation>> stars;
    /// Set by the user before enabling; stars take its x and y.
    Vector3 finalPosition{0.0f};

    void DisableMySelf();
    void OnEnable() override;
};
