#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class AudioSource;
}  // namespace platform

/// The daily bonus of the menu: 100 coins and 10 stars once a calendar day, from its own popup.
/// Saved: "SubscriptionDailyReward", the last claim ("Now" before the first).
class SubscriptionDailyRewards : public Behaviour {
    PL_COMPONENT(SubscriptionDailyRewards, Behaviour)
    PL_FIELDS(claimSoundEffect, subscriptionDailyRewardPopup)
    PL_METHODS(ShowSubscriptionDailyRewardPopup, Claim, GiveRewards)

    static constexpr int kCoins = 100;
    static constexpr int kStars = 10;

    Ref<platform::AudioSource> claimSoundEffect;
    Ref<GameObject> subscriptionDailyRewardPopup;

    void ShowSubscriptionDailyRewardPopup();
    /// Nothing claimed yet, or one day has passed since the start of the last claim's day.
    bool CheckRewardAvailability() const;
    /// The popup's button: stores the claim and gives the bonus; does nothing while none is due.
    void Claim();
    /// 100 coins and 10 stars.
    void GiveRewards();

    /// Opens the popup when the bonus is due.
    void Start() override;
};
