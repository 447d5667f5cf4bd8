/*
 * Declares a component that hands a configured pose to another character's controller each time it
 * is enabled.
 */
#pragma once

#include "platform/ComponentBase.h"
#include "teacher/cinematic/BantaRecords.h"

class BantaAnimationController;

/// Switched on, poses the secondary character.
class ChangeBantaAnimation : public Behaviour {
    PL_COMPONENT(ChangeBantaAnimation, Behaviour)
    PL_FIELDS(bantaController, newState)

    Ref<BantaAnimationController> bantaController;
    // Sit applies unless the level sets another state.
    Banta_Enemy_States newState = Banta_Enemy_States::Sit;

    void OnEnable() override;
};
