#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

class EnergyManager;
class PlayerController;

/// The player's side of the energy: forwards the action costs and, on every change, switches
/// the movement controller between its normal and low-energy sets.
class PlayerEnergyHandler : public Behaviour {
    PL_COMPONENT(PlayerEnergyHandler, Behaviour)
    PL_FIELDS(walkEnergy, runEnergy, jumpEnergy, longJumpEnergy, _playerController, isLowForlog, isDrain, isLow)
    PL_METHODS(ConsumeWalkingEnergy, ConsumeRunEnergy, ConsumeJumpEnergy, ConsumeLongJumpEnergy, CheckEnergy,
               BCheckEnergy, CheckEnergyRefillPopup)

    /// Declared costs; actions cost no energy, so they are reported and leave the energy as it is.
    float walkEnergy = 0.1f;
    float runEnergy = 0.2f;
    float jumpEnergy = 0.3f;
    float longJumpEnergy = 30;
    /// Found among the parents at start.
    Ref<PlayerController> _playerController;
    /// The low-energy event was sent.
    bool isLowForlog = false;
    /// The drained event was sent.
    bool isDrain = false;
    bool isLow = false;

    /// Animation event of the walk cycle.
    void ConsumeWalkingEnergy();
    void ConsumeRunEnergy();
    /// The cost of a jump.
    void ConsumeJumpEnergy();
    /// The cost of a hard landing or a trap.
    void ConsumeLongJumpEnergy(float damage);
    /// The change listener: BCheckEnergy by name 0.1 s later.
    void CheckEnergy();
    /// The low-energy set, the low and drained events, and the automatic drink.
    void BCheckEnergy();
    /// Sets a flag nothing reads.
    void CheckEnergyRefillPopup();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    /// Level 1 of a level template marked as a tutorial.
    static bool IsTutorialLevelOne();
    Ref<EnergyManager> boundTo_;
    platform::ListenerId listener_ = 0;
    bool refillPopup_ = false;
};
