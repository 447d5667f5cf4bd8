#include "player/energy/EnergyMeter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game_core/state/PreferenceManager.h"
#include "menus/ScaleAnim.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/ui/Selectable.h"
#include "player/energy/EnergyManager.h"
#include "player/items/ItemKinds.h"
#include "services/MediationHandler.h"

PL_REGISTER(EnergyMeter)

namespace {
/// The countdown is shown below this energy.
constexpr float kCountdownShownBelow = 70;
/// At or below this energy the filled segments turn red and the video refill may be offered.
constexpr float kRedAtOrBelow = 20;

bool Shown(const GameObject* o) { return o && o->activeSelf(); }

// Whole points of `value` held to 0..limit. The sum AddToEnergy sets before it clamps can lie
// far past the bar (offline regeneration over a clock set years ahead), and a float beyond the
// int range must never reach the conversion; the bar shows the same either way.
int EnergyBarPoints(float value, float limit) {
    constexpr float kLargestBelowIntMax = 2147483520.0f;
    const float top = limit >= kLargestBelowIntMax ? kLargestBelowIntMax : limit > 0 ? limit : 0.0f;
    if (!(value > 0)) return 0;
    return static_cast<int>(std::floor(std::min(value, top)));
}
}  // namespace

// --- subscription -------------------------------------------------------------------------

void EnergyMeter::OnEnable() {
    energyManager = EnergyManager::Instance;
    if (!mediation_) mediation_ = platform::FindObjectOfType<MediationHandler>(true);
    StartCoroutine(UpdateMeter());
    BindEvent();
    OnEnergyUpdated();
}

void EnergyMeter::OnDisable() { ReleaseEvent(); }

void EnergyMeter::Start() {
    if (energyManager) ShowCountdown(energyManager->Energy() < kCountdownShownBelow);
}

void EnergyMeter::BindEvent() {
    isEventReleased = false;
    // One subscription at most, so a second bind does not refresh the bar twice per change.
    if (!energyManager || (listener_ && boundTo_ == energyManager)) return;
    ReleaseEvent();
    isEventReleased = false;
    Ref<EnergyMeter> self = this;
    listener_ = energyManager->onEnergyUpdated.AddListener([self] {
        if (self) self->OnEnergyUpdated();
    });
    boundTo_ = energyManager;
}

void EnergyMeter::ReleaseEvent() {
    isEventReleased = true;
    if (listener_ && boundTo_) boundTo_->onEnergyUpdated.RemoveListener(listener_);
    listener_ = 0;
    boundTo_.Reset();
}

// --- display --------------------------------------------------------------------------------

bool EnergyMeter::Division(int& filled) const {
    if (!energyManager || energyBarElements.empty()) return false;
    const float max = energyManager->maxEnergy;
    const int cell = EnergyBarPoints(max, max) / static_cast<int>(energyBarElements.size());
    // More segments than energy points would divide by zero.
    if (cell <= 0) return false;
    filled = EnergyBarPoints(energyManager->Energy(), max) / cell;
    return true;
}

void EnergyMeter::OnEnergyUpdated() {
    ChangeForUnlimiteedEnergy();
    int filled = 0;
    if (!Division(filled)) return;
    const float energy = energyManager->Energy();
    for (int k = 0; k < static_cast<int>(energyBarElements.size()); ++k) {
        platform::Image* segment = energyBarElements[static_cast<std::size_t>(k)].get();
        if (!segment) return;
        segment->sprite = k >= filled ? EmptySprite : energy <= kRedAtOrBelow ? redSprite : filledSprite;
    }
}

void EnergyMeter::ChangeForUnlimiteedEnergy() {
    if (durationTime && durationTime->gameObject().activeSelf()) durationTime->gameObject().SetActive(false);
    if (infiniteSymbol && !infiniteSymbol->activeSelf()) {
        if (refillBtn && refillBtn->gameObject().activeSelf()) refillBtn->gameObject().SetActive(false);
        infiniteSymbol->SetActive(true);
    }
    if (energyCanCount && energyCanCount->gameObject().activeSelf()) {
        Transform* parent = energyCanCount->transform().parent();
        if (parent && parent->gameObject().activeSelf()) parent->gameObject().SetActive(false);
        energyCanCount->gameObject().SetActive(false);
    }
}

void EnergyMeter::ShowCountdown(bool b) {
    if (durationTime) durationTime->gameObject().SetActive(b);
}

bool EnergyMeter::IsRewardedAdReady() {
    if (!mediation_) mediation_ = platform::FindObjectOfType<MediationHandler>(true);
    return mediation_ && mediation_->IsRewardedAdReady();
}

Routine EnergyMeter::UpdateMeter() {
    for (;;) {
        if (energyCanCount)
            energyCanCount->text = std::to_string(PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK));
        if (EnergyManager* manager = energyManager.get()) {
            const float energy = manager->Energy();
            if (durationTime) {
                const bool countdown = energy < kCountdownShownBelow;
                if (countdown) durationTime->text = "00 : " + manager->currentTime;
                ShowCountdown(countdown);
            }
            // This refresh only ever hides the video button; the panels that offer it show it.
            if (Shown(RefillEnergyBtn.get()) && (energy > kRedAtOrBelow || energy <= 0 || !IsRewardedAdReady() ||
                                                 !PreferenceManager::IsEnergyTutorialPlayed()))
                RefillEnergyBtn->SetActive(false);
            const bool low = manager->IsLowEnergy();
            if (energyBarIcon) {
                energyBarIcon->sprite = low ? lowState : filledState;
                if (!low)
                    energyBarIcon->SetFillAmount((energy - manager->lowEnergyThreshold) /
                                                 (manager->maxEnergy - manager->lowEnergyThreshold));
            }
            if (energyBarAnim) {
                energyBarAnim->SetBool("EnergyAnimate", low);
                if (low) energyBarAnim->speed = energy <= manager->lowEnergyThreshold / 2 ? 2.0f : 1.0f;
            }
        }
        co_await WaitForSecondsRealtime{waitTime};
    }
}

Routine EnergyMeter::FillEnergyBarProcedurally() {
    // Runs on the energy manager, which outlives the scene: the meter is tested after every wait.
    Ref<EnergyMeter> self = this;
    int filled = 0;
    if (!Division(filled)) co_return;
    for (std::size_t k = 0; k < energyBarElements.size(); ++k) {
        platform::Image* segment = energyBarElements[k].get();
        if (!segment) continue;
        if (static_cast<int>(k) >= filled) {
            segment->sprite = EmptySprite;
            continue;
        }
        if (segment->sprite == filledSprite) continue;
        segment->sprite = filledSprite;
        if (auto* animator = segment->GetComponentInChildren<platform::Animator>()) {
            animator->speed = Time::timeScale() < 1 ? 2.0f : 1.0f;
            animator->SetTrigger("Animate");
        }
        co_await WaitForSecondsRealtime{energyBarFillingStep};
        if (!self) co_return;
    }
    if (isEventReleased) BindEvent();
}
