#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"
#include "platform/ui/Graphic.h"

class EnergyManager;
class MediationHandler;
class ScaleAnim;
namespace platform {
class Animator;
class Button;
}  // namespace platform

/// The energy bar: segments, an icon, the infinity symbol, the countdown and drink count
/// texts, and the segment-by-segment fill when a drink is taken.
class EnergyMeter : public Behaviour {
    PL_COMPONENT(EnergyMeter, Behaviour)
    PL_FIELDS(energyBarElements, filledSprite, EmptySprite, redSprite, energyBarIcon, filledState, lowState,
              energyBarAnim, durationTime, energyCanCount, infiniteSymbol, refillBtn, refillScale, RefillEnergyBtn,
              energyBarFillingStep, waitTime, energyManager, isEventReleased)
    PL_METHODS(OnEnergyUpdated, BindEvent, ReleaseEvent, ChangeForUnlimiteedEnergy)

    /// The bar's segments, in order.
    std::vector<Ref<platform::Image>> energyBarElements;
    /// Segment looks: filled, empty, and filled at 20 energy or less.
    platform::Sprite filledSprite, EmptySprite, redSprite;
    /// Filled by fraction above the low threshold.
    Ref<platform::Image> energyBarIcon;
    /// Icon looks, normal and low.
    platform::Sprite filledState, lowState;
    /// Has the bool "EnergyAnimate", set while low.
    Ref<platform::Animator> energyBarAnim;
    /// The regeneration countdown.
    Ref<platform::Text> durationTime;
    /// The number of drinks in stock.
    Ref<platform::Text> energyCanCount;
    Ref<GameObject> infiniteSymbol;
    /// The drink refill button, which the HUD focuses in tutorials.
    Ref<platform::Button> refillBtn;
    /// The pulse of the refill button.
    Ref<ScaleAnim> refillScale;
    /// The refill-by-video button.
    Ref<GameObject> RefillEnergyBtn;
    /// Seconds of real time between segments of the drink fill. [Limit: >= 0]
    float energyBarFillingStep = 0.1f;
    /// Seconds of real time between display refreshes. [Limit: > 0]
    float waitTime = 1;
    /// Taken from EnergyManager::Instance when enabled.
    Ref<EnergyManager> energyManager;
    /// The meter is not subscribed to the energy's change notifications.
    bool isEventReleased = false;

    /// The change listener: the unlimited-energy look, then the segments.
    void OnEnergyUpdated();
    void BindEvent();
    void ReleaseEvent();
    /// The drink animation: fills the segments one by one, then subscribes again if released.
    /// Safe to run on another component: it ends when the meter is gone.
    Routine FillEnergyBarProcedurally();
    /// Refreshes the texts, the video button and the icon every `waitTime` of real time.
    Routine UpdateMeter();
    void ChangeForUnlimiteedEnergy();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

protected:
    /// A rewarded video is ready; false without an ad interface.
    bool IsRewardedAdReady();
    /// Integer segment size and filled count; false when the bar cannot be divided.
    bool Division(int& filled) const;
    void ShowCountdown(bool b);

    Ref<MediationHandler> mediation_;
    platform::ListenerId listener_ = 0;
    Ref<EnergyManager> boundTo_;
};
