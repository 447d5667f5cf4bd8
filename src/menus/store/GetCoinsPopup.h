#pragma once

#include "platform/ComponentBase.h"

class MainMenu;
class MediationHandler;

/// The menu's not-enough-coins popup of the online match: 50 coins for a rewarded video, then
/// straight into the match, whose entry fee they pay.
class GetCoinsPopup : public Behaviour {
    PL_COMPONENT(GetCoinsPopup, Behaviour)
    PL_FIELDS(VideoNotAvailablePopUp, mMainMenu)
    PL_METHODS(OnShowVideoPressed, RewardUser)

    /// Shown when no video is ready.
    Ref<GameObject> VideoNotAvailablePopUp;
    /// The menu controller: its waiting screen and its balances.
    Ref<MainMenu> mMainMenu;
    /// The ad interface, found when the popup is enabled.
    Ref<MediationHandler> mediationHandler;

    /// Shows a rewarded video paying `RewardUser`, or says that none is available and asks for one.
    void OnShowVideoPressed();
    /// 50 coins, then the online match.
    void RewardUser();

    void OnEnable() override;
};
