#pragma once

#include <string>

#include "platform/ComponentBase.h"
#include "player/energy/EnergyEvents.h"

/// Owns the player's energy for the whole run: loads and stores it, regenerates it over time
/// (also for the time the game was closed), adds drinks and announces every change.
/// Kept across scene loads; the scene that carries it must be loaded once per run.
class EnergyManager : public Behaviour {
    PL_COMPONENT(EnergyManager, Behaviour)
    PL_FIELDS(currentEnergy, maxEnergy, lowEnergyThreshold, energyRefillThreshold, refillRate, durationForRefill,
              currentTime)
    PL_METHODS(AddToEnergy, ConsumeEnergy, ConsumeEnergyByPercentage, RefillEnergyByDrink, RefillEnergyComplete,
               Toggle_EnergyHUD, UpdateImageFilling)

    /// The manager of the run; reads null once it is destroyed.
    inline static Ref<EnergyManager> Instance;

    /// Replaced by the stored value on creation.
    float currentEnergy = 100;
    /// Upper clamp. [Limit: > 0]
    float maxEnergy = 100;
    /// Below it the player is low on energy.
    float lowEnergyThreshold = 30;
    /// Below it a drink pickup is drunk at once.
    float energyRefillThreshold = 70;
    /// Energy per regeneration tick and per offline minute.
    float refillRate = 1;
    /// Minutes of the regeneration countdown. [Limit: > 0]
    float durationForRefill = 1;
    /// The countdown's seconds as text, "60" down to "00".
    std::string currentTime;
    /// Called on every change; never empty.
    BasicCallBack onEnergyUpdated;

    float Energy() const { return currentEnergy; }
    /// Stores the value and calls every listener.
    void Energy(float value);

    /// Sets the sum, then the sum clamped to 0..maxEnergy (two notifications).
    void AddToEnergy(float offset);
    /// Actions cost no energy: both leave the value unchanged.
    void ConsumeEnergy(float amount);
    void ConsumeEnergyByPercentage(float percent);
    /// One drink: optionally taken from the stock, worth Constant::Items::energyDrinkReplinish.
    void RefillEnergyByDrink(bool consumeFromStock);
    void RefillEnergyComplete();
    bool IsLowEnergy() const { return currentEnergy < lowEnergyThreshold; }
    bool CanRefillEnergy() const { return currentEnergy < energyRefillThreshold; }
    /// No effect.
    void Toggle_EnergyHUD(bool b) { (void)b; }
    /// No effect.
    void UpdateImageFilling() {}

    void Awake() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void EnergyUpdated() {}
    /// Adds the minutes since the stored close time; an unreadable time adds nothing.
    void RegenerateForTimeClosed();
    Routine RefillEnergyOverTime();
};
