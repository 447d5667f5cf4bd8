#pragma once

#include <functional>
#include <string>

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"
#include "services/AdKinds.h"

/// The one ad interface, kept across scene loads; a provider wrapper implements its nine
/// operations. It keeps no static instance: users find it by type when they start.
/// It also owns the small in-house cross-promotion banner.
class MediationHandler : public Behaviour {
    PL_COMPONENT(MediationHandler, Behaviour)
    PL_FIELDS(smallCP, DefaultAndroidCPURL)
    PL_METHODS(LoadInterstitial, LoadVideo, LoadRewardedVideo, ShowInterstitial, ShowVideo, ShowCrossPromotion,
               CloseCrossPromotion, ClickCrossPromotion)

    /// The caller's reward method, run when the provider reports the reward earned.
    using RewardUserDelegate = std::function<void()>;

    /// Raised by every provider wrapper when an ad of a kind becomes available, so the menus
    /// need no provider's own texts.
    inline static platform::Event<AdTypes> adAvailable;

    /// The small cross-promotion banner; hidden until shown.
    Ref<GameObject> smallCP;
    /// The link the banner opens.
    std::string DefaultAndroidCPURL;

    virtual bool IsInterstitialAdReady() = 0;
    virtual bool IsVideoAdReady() = 0;
    /// A rewarded ad is loaded and can be shown now.
    virtual bool IsRewardedAdReady() = 0;
    /// Each load does nothing while an ad of its kind is loaded.
    virtual void LoadInterstitial() = 0;
    virtual void LoadVideo() = 0;
    virtual void LoadRewardedVideo() = 0;
    /// Each show does nothing when no ad of its kind is loaded.
    virtual void ShowInterstitial() = 0;
    virtual void ShowVideo() = 0;
    /// Stores `callback` as the single pending reward callback, replacing an earlier one, even
    /// when no ad is loaded; then shows the loaded rewarded ad.
    virtual void ShowRewardedVideo(RewardUserDelegate callback) = 0;
    /// An ad of any kind is on the screen: from its show until it is closed.
    static bool IsShowingAd();

    /// Online in a gameplay scene: sends "CrossPromotion:SmallCP:Show" and shows the banner.
    void ShowCrossPromotion();
    /// Hides the banner; sends nothing.
    void CloseCrossPromotion();
    /// The banner's button: opens the link, sends "CrossPromotion:SmallCP:Click", hides the banner.
    void ClickCrossPromotion();

    void Awake() override;

protected:
    /// Runs `callback` for a reward reported for `show`, when that is the show it was stored
    /// for, then empties the slot: one video pays once, and a report of another show, or a
    /// second report, pays nothing. False when nothing ran.
    static bool PayReward(RewardUserDelegate& callback, int& callbackShow, int show);
};
