#pragma once

#include "platform/ComponentBase.h"

class MediationHandler;

/// The menu's not-enough-coins popup of the online match: 50 coins for a rewarded video, then
/// straight into the match, whose entry fee they pay.
// Waits for: MainMenu (the field mMainMenu, whose waitingBG the reward shows and whose
// updateCoinsValue it runs).
class GetCoinsPopup : public Behaviour {
    PL_COMPONENT(GetCoinsPopup, Behaviour)
    PL_FIELDS(VideoNotAvailablePopUp)
    PL_METHODS(OnShowVideoPressed, RewardUser)

    /// Shown when no video is ready.
    Ref<GameObject> VideoNotAvailablePopUp;
    /// The ad interface, found when the popup is enabled.
    Ref<MediationHandler> mediationHandler;

    /// Shows a rewarded video paying `RewardUser`, or says that none is available.
    void OnShowVideoPressed();
    /// 50 coins, then the online match.
    void RewardUser();

    void OnEnable() override;
};
