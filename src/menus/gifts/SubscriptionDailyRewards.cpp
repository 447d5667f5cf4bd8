/*
 * Pays a fixed bonus of coins and stars once a calendar day: the popup opens at start when the
 * stored claim date says one is due, and a claim checks that date again, saves the new one and
 * only then pays.
 */
#include "menus/gifts/SubscriptionDailyRewards.h"

#include "game_core/hud/Toast.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/state/StoredCounts.h"
#include "menus/MainMenu.h"
#include "menus/gifts/ClaimDate.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"

PL_REGISTER(SubscriptionDailyRewards)

void SubscriptionDailyRewards::Start() {
    if (CheckRewardAvailability()) ShowSubscriptionDailyRewardPopup();
}

void SubscriptionDailyRewards::ShowSubscriptionDailyRewardPopup() { ShowIfPresent(subscriptionDailyRewardPopup, true); }

bool SubscriptionDailyRewards::CheckRewardAvailability() const {
    return claimdate::Due("SubscriptionDailyReward", PreferenceManager::GetSubscriptionDailyRewardDateTime(),
                          platform::Clock::Current().Now());
}

void SubscriptionDailyRewards::Claim() {
    // Once a calendar day: a second press pays nothing.
    if (!CheckRewardAvailability()) {
        // The popup can be open with nothing due, because ShowSubscriptionDailyRewardPopup shows
        // it without looking at the date.
        ShowIfPresent(subscriptionDailyRewardPopup, false);
        return;
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
    if (claimSoundEffect) claimSoundEffect->Play();
    // Stored before GiveRewards runs, so a further press finds nothing due.
    PreferenceManager::SetSubscriptionDailyRewardDataTime(platform::Clock::Current().Now().ToString());
    ShowIfPresent(subscriptionDailyRewardPopup, false);
    GiveRewards();
    if (Toast* toast = Toast::current.get()) toast->Show("添加了100枚金币和10颗星星!", 1.5f);
}

// Has no date check of its own; Claim is what limits it to once a day.
void SubscriptionDailyRewards::GiveRewards() {
    PreferenceManager::AddToCurrentBalance(kCoins);
    // CurrentStarsBalance reads without an argument and stores with one.
    PreferenceManager::CurrentStarsBalance(
        stored_counts::Add(PreferenceManager::CurrentStarsBalance(), kStars, "CURRENTSTARSBALANCE"));
    if (MainMenu* menu = world().FindObjectOfType<MainMenu>()) menu->updateCoinsValue();
}
