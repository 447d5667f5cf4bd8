#pragma once

#include <vector>

#include "menus/rewards/RewardRecords.h"
#include "platform/ComponentBase.h"

class DailyGiftDaysData;
class MainMenu;
class MediationHandler;
namespace platform {
class AudioSource;
class ScrollRect;
class Text;
struct RuleFinding;
struct SceneObjectTypes;
struct SceneRuleFinding;
}  // namespace platform

/// The seven-day gift calendar of the menu: one gift a calendar day, the next day early for a
/// rewarded video, week after week with the quantities growing by the week.
///
/// Saved: "DailyReward" (the last normal claim, "Now" before the first), "DailyRewardIndex"
/// (gifts claimed: slot = index mod 7, week = index div 7), "NextDayRewardWithVideo" (1 while the
/// next day is offered by video) and "FirstTimeGiftPopUpShown" (0 never played, 1 played, 2 seen here).
class DailyGifts : public Behaviour {
    PL_COMPONENT(DailyGifts, Behaviour)
    PL_FIELDS(mainMenuObj, daysDatas, freeRewardPopup, claimBtn, claimNextBtn, dailyRewardGiftAvailable, giftBox,
              remainingTimeText, scrollRect, claimSoundEffect, rewards)
    PL_METHODS(ShowDailyRewardPopup, Claim, ClaimWithWatchVideo, Back, ClaimNextReward, ClaimCoroutineMethod,
               UpdateMenuDailyRewardBtnStatus, FillValuesInDailyGifts, ResetUI)

    /// The popup has opened by itself in this run of the game.
    inline static bool isPopUpShown = false;

    /// The menu controller; the calendar does not use it.
    Ref<MainMenu> mainMenuObj;
    /// Day 1 to day 7.
    std::vector<Ref<DailyGiftDaysData>> daysDatas;
    /// The calendar popup.
    Ref<GameObject> freeRewardPopup;
    /// The normal claim, and the video claim of the next day.
    Ref<GameObject> claimBtn, claimNextBtn;
    /// The menu badge shown while a gift waits.
    Ref<GameObject> dailyRewardGiftAvailable;
    /// Authored beside the button; the calendar does not use it.
    Ref<GameObject> giftBox;
    /// The menu countdown to the next gift.
    Ref<platform::Text> remainingTimeText;
    /// The horizontal scroll view of the slots.
    Ref<platform::ScrollRect> scrollRect;
    Ref<platform::AudioSource> claimSoundEffect;
    /// The base prize of each weekday; week w shows and credits (w + 1) times its quantity.
    std::vector<RewardItem> rewards;
    /// The ad interface, found when the calendar starts.
    Ref<MediationHandler> mediationHandler;

    /// The menu's gift button: opens the calendar on today.
    void ShowDailyRewardPopup();
    /// Claims today's gift; does nothing while none is available.
    void Claim();
    /// Offers the next day for a rewarded video, or says none is ready and asks for one.
    void ClaimWithWatchVideo();
    /// Closes the calendar; after a completed week it turns to the next one.
    void Back();
    /// The reward of the video claim.
    void ClaimNextReward();
    /// Starts the claim without sounds or events.
    void ClaimCoroutineMethod();

    /// Marks the slots before today claimed and shows the claim that is open today, if any.
    void ManageUI(bool showLog);
    /// The menu button: ready with its badge, or the countdown to the next gift.
    void UpdateMenuDailyRewardBtnStatus();
    /// Day numbers and quantities of the current week.
    void FillValuesInDailyGifts();
    /// Every slot locked, for a new week.
    void ResetUI();
    /// One day has passed since the start of the last claim's day, or nothing was claimed.
    bool CheckGiftAvailability() const;

    void Start() override;

    /// Content rule: seven day slots, each set, and seven prizes of at least one.
    static void CheckAuthoredValues(const platform::Component& gifts, std::vector<platform::RuleFinding>& findings);
    /// Scene rule: a scene with a calendar holds the GlobalInventory its claims merge into.
    static void CheckSceneHoldsInventory(const std::vector<platform::SceneObjectTypes>& objects,
                                         std::vector<platform::SceneRuleFinding>& findings);

private:
    /// The claim routine: stores the claim, merges the day's prize and moves on a day.
    platform::Routine ClaimGift();
    /// Counts down every second to the moment the next gift is due.
    platform::Routine CountDown();
    /// A claim now would pay: a gift is due or the early offer is open.
    bool CanClaim() const;
    void StartClaim();
    void ScrollToToday();
    /// The slot at `i`, or nothing when fewer are authored.
    DailyGiftDaysData* Slot(int i) const;

    platform::RoutineHandle countDown_;
};
