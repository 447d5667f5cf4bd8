#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// Each time it is enabled: a highlighted pair of prints walks along the trail and starts over.
class FootprintsBlinking : public Behaviour {
    PL_COMPONENT(FootprintsBlinking, Behaviour)
    PL_FIELDS(footprints, highlightedFootstep)

    /// Each with two children, the left and the right print.
    std::vector<Ref<GameObject>> footprints;
    /// Two children, the highlighted pair.
    Ref<GameObject> highlightedFootstep;

    static constexpr float kStepSeconds = 0.2f;

    void OnEnable() override;

private:
    Routine Walk();
    void ShowPrints(std::size_t index, bool shown);
};
