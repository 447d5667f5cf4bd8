#pragma once

#include "platform/ComponentBase.h"

class MainMenu;
class MediationHandler;

/// The menu popup that lets a player short of the entry fee into the online match for a
/// rewarded video: the video marks the entry as paid, and the match then takes no coins.
class FreeMultiplayerEntryHandler : public Behaviour {
    PL_COMPONENT(FreeMultiplayerEntryHandler, Behaviour)
    PL_FIELDS(mMainMenu, VideoNotAvailablePopUp, mediationHandler)
    PL_METHODS(FreeMultiplayerEntryPressed, ClosePressed, RewardUser)

    /// The menu controller: its waiting screen covers the menu while the video and the load run.
    Ref<MainMenu> mMainMenu;
    /// Shown when no video is ready.
    Ref<GameObject> VideoNotAvailablePopUp;
    /// The ad interface, found when the popup starts (the ad object is kept from the first scene).
    Ref<MediationHandler> mediationHandler;

    /// The watch button: plays a rewarded video paying `RewardUser`; without one ready, asks for
    /// a load, says no video is available and closes.
    void FreeMultiplayerEntryPressed();
    /// Hides the popup.
    void ClosePressed();
    /// The video's reward: marks the entry as paid (unless the balance now covers the fee) and
    /// loads the match scene.
    void RewardUser();

    void OnEnable() override;
    void Start() override;
};
