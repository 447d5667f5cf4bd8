#pragma once

#include "platform/ComponentBase.h"

class MediationHandler;

/// The gameplay's not-enough-coins popup of the online match: 50 free coins for a rewarded
/// video, marked so that the next match fee says it was paid from them. The match scene opens it
/// from the rematch's not-enough-coins popup. Its close button and the back key close it, and it
/// closes once it has paid.
class GetFreeCoins : public Behaviour {
    PL_COMPONENT(GetFreeCoins, Behaviour)
    PL_FIELDS(VideoNotAvailablePopUp, mediationHandler)
    PL_METHODS(OnShowVideoPressed, RewardUser, ClosePopup)

    /// Shown when no video is ready.
    Ref<GameObject> VideoNotAvailablePopUp;
    /// The ad interface; looked up by type when the data leaves it unset (the ad object is
    /// kept from the first scene, so a gameplay scene cannot name it).
    Ref<MediationHandler> mediationHandler;

    /// Shows a rewarded video paying `RewardUser`, or says that none is available and asks for one.
    void OnShowVideoPressed();
    /// 50 coins, marked as free coins; the popup closes and the next video is asked for.
    void RewardUser();
    /// Hides the popup.
    void ClosePopup();

    void OnDisable() override;
    /// The back key closes the popup.
    void Update() override;

private:
    MediationHandler* Ads();
};
