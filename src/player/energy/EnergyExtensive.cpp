#include "player/energy/EnergyExtensive.h"

#include "game_core/state/PreferenceManager.h"
#include "platform/core/Register.h"
#include "player/energy/EnergyManager.h"

PL_REGISTER(EnergyExtensive)

namespace {
/// The stock panel offers the video refill at or below this energy.
constexpr float kExtensiveOfferAtOrBelow = 30;
}  // namespace

void EnergyExtensive::OnEnable() {
    EnergyMeter::OnEnable();
    if (!RefillEnergyBtn) return;
    const float energy = energyManager ? energyManager->Energy() : 0;
    RefillEnergyBtn->SetActive(energy > 0 && energy <= kExtensiveOfferAtOrBelow && IsRewardedAdReady() &&
                               PreferenceManager::IsEnergyTutorialPlayed());
}
