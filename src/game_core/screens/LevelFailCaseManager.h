#pragma once

#include "game_core/state/LevelFailCase.h"
#include "platform/ComponentBase.h"

/// Carries the reason of a failure from the HUD, which ends the level, to the fail screen,
/// which shows the popup of that reason.
class LevelFailCaseManager : public Behaviour {
    PL_COMPONENT(LevelFailCaseManager, Behaviour)
    PL_FIELDS(levelFailCase)

    /// The component of the running gameplay scene, set when it starts.
    inline static Ref<LevelFailCaseManager> instance;

    LevelFailCase levelFailCase = LevelFailCase::PrankFailed;

    void Start() override;
};
