#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// Flips through its child objects, one every 0.05 s, while enabled.
class PlayGIF : public Behaviour {
    PL_COMPONENT(PlayGIF, Behaviour)
    PL_FIELDS(gifSprites, count)

    std::vector<Ref<GameObject>> gifSprites;
    /// The frame shown next.
    int count = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Play();
    RoutineHandle play_;
};
