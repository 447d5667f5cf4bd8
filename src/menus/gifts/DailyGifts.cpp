/*
 * Runs the seven-slot gift calendar: one gift per calendar day, plus the following one early for a
 * rewarded video. Three stored values steer it: the count of gifts claimed, the time of the last
 * dated claim, and a flag that is 1 while the early gift is on offer. The count gives the slot
 * (count % 7) and the week (count / 7), which multiplies the prizes. Claims by button and by video
 * both end in ClaimGift, which updates the stored values and credits the prize; ManageUI then
 * draws the slots from those values, and Back refreshes the menu button and its countdown.
 */
#include "menus/gifts/DailyGifts.h"

#include "game_core/hud/Toast.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/state/StoredCounts.h"
#include "menus/MainMenu.h"
#include "menus/gifts/ClaimDate.h"
#include "menus/gifts/DailyGiftDaysData.h"
#include "menus/rewards/GlobalInventory.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/MediationHandler.h"

PL_REGISTER(DailyGifts)

namespace {

constexpr const char* kDailyGiftsFirstPopUpKey = "FirstTimeGiftPopUpShown";

/// The most gifts the count runs to: at two claims a day (one early by video), over a hundred
/// years of them, and the day numbers and prizes it makes stay far inside an int.
constexpr int kMostDailyGifts = 100000;

/// Gifts claimed so far; a stored count outside 0..kMostDailyGifts (no claim writes one)
/// reads as its nearest bound.
int DailyGiftsIndex() {
    return stored_counts::InRange(PreferenceManager::GetLatestDailyRewardIndex(), "DailyRewardIndex", 0,
                                  kMostDailyGifts);
}

// The count starts at 0 but events name days from 1: index 0 with "DailyGift:Claim:Day" gives
// "DailyGift:Claim:Day1".
std::string DailyGiftsDayEvent(const std::string& prefix, int index) {
    return prefix + std::to_string(index + 1);
}

void DailyGiftsClick() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
}

void DailyGiftsPlay(const Ref<platform::AudioSource>& source) {
    if (source) source->Play();
}

}  // namespace

void DailyGifts::Start() {
    mediationHandler = world().FindObjectOfType<MediationHandler>();
    // Moves the stored status from 1 to 2, the value UpdateMenuDailyRewardBtnStatus wants before
    // it opens the popup by itself. This must come before that call below, or the popup would not
    // open on this start.
    if (PreferenceManager::GetFunctionStatus(kDailyGiftsFirstPopUpKey) == 1) {
        isPopUpShown = false;
        PreferenceManager::SetFunctionPerformed(kDailyGiftsFirstPopUpKey, 2);
    }
    ScrollToToday();
    ManageUI(false);
    UpdateMenuDailyRewardBtnStatus();
    FillValuesInDailyGifts();
}

bool DailyGifts::CheckGiftAvailability() const {
    return claimdate::Due("DailyReward", PreferenceManager::GetDailyRewardDateTime(), platform::Clock::Current().Now());
}

// Gives null both for an index outside the list and for an entry that is not set, so callers need
// a single test.
DailyGiftDaysData* DailyGifts::Slot(int i) const {
    if (i < 0 || i >= static_cast<int>(daysDatas.size())) return nullptr;
    return daysDatas[static_cast<std::size_t>(i)].get();
}

void DailyGifts::ScrollToToday() {
    // The first five slots are shown from the left end, the last two from the right: a count of 11
    // gives 11 % 7 = 4 and scrolls left, 12 gives 5 and scrolls right.
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(DailyGiftsIndex() % 7 < 5 ? 0.0f : 1.0f);
}

void DailyGifts::FillValuesInDailyGifts() {
    // With 9 gifts claimed the week is 1, so the slots read 8 to 14 and a base prize of 50 shows
    // as 100. ClaimGift must use the same multiplier, or the player would be given something other
    // than what is shown.
    const int week = DailyGiftsIndex() / 7;
    for (int i = 0; i < 7; ++i) {
        DailyGiftDaysData* slot = Slot(i);
        if (!slot) continue;
        if (slot->dayName) slot->dayName->text = " " + std::to_string(7 * week + i + 1);
        if (slot->giftQuantity && i < static_cast<int>(rewards.size())) {
            const RewardItem& prize = rewards[static_cast<std::size_t>(i)];
            slot->giftQuantity->text = std::to_string((week + 1) * prize.rewardQuantity) + " " +
                                       (prize.name == RewardItemNames::Coin ? "金币" : "x");
        }
    }
}

// Marks the slots before today's as claimed and sets today's by what is open. Slots after today's
// are not touched. When the gift is not due and no early one is offered, today's slot and both
// buttons also stay as they were.
void DailyGifts::ManageUI(bool showLog) {
    const int index = DailyGiftsIndex();
    const int today = index % 7;
    for (int i = 0; i < today; ++i)
        if (DailyGiftDaysData* slot = Slot(i)) {
            slot->SetFade(false);
            slot->SetPop(true);
            slot->SetMarkers(false, false, false, true);
        }
    DailyGiftDaysData* todaySlot = Slot(today);
    // A due gift comes before the early offer, so the two claim buttons are not shown together.
    // `showLog` is true only when the player opens the popup, which keeps other redraws out of the
    // analytics.
    if (CheckGiftAvailability()) {
        if (showLog) Constant::LogDesignEvent(DailyGiftsDayEvent("DailyGift:Show:Day", index) + ":GiftAvailable");
        if (todaySlot) {
            ShowIfPresent(todaySlot->tomorrow, false);
            ShowIfPresent(todaySlot->locked, false);
            ShowIfPresent(todaySlot->selected, true);
        }
        // The early offer was for a day that has now come by itself.
        PreferenceManager::SetNextDayRewardWithVideo(0);
        ShowIfPresent(claimBtn, true);
        ShowIfPresent(claimNextBtn, false);
    } else if (PreferenceManager::GetNextDayRewardWithVideo() == 1) {
        if (showLog) Constant::LogDesignEvent(DailyGiftsDayEvent("DailyGift:Show:Day", index) + ":GiftNotAvailable");
        ShowIfPresent(claimNextBtn, true);
        ShowIfPresent(claimBtn, false);
        if (todaySlot) {
            ShowIfPresent(todaySlot->tomorrow, true);
            ShowIfPresent(todaySlot->locked, false);
            ShowIfPresent(todaySlot->selected, false);
        }
    }
}

void DailyGifts::UpdateMenuDailyRewardBtnStatus() {
    if (CheckGiftAvailability()) {
        // isPopUpShown limits the automatic opening to once for this object, however often the
        // status is refreshed.
        if (!isPopUpShown && PreferenceManager::GetFunctionStatus(kDailyGiftsFirstPopUpKey) == 2) {
            isPopUpShown = true;
            Constant::LogDesignEvent("DailyGift:AutoShow");
            ShowIfPresent(freeRewardPopup, true);
        }
        if (remainingTimeText) remainingTimeText->text = "准备好";
        ShowIfPresent(dailyRewardGiftAvailable, true);
        return;
    }
    // Hides the early-claim button too, even with the offer open; ManageUI brings it back when the
    // player opens the popup.
    ShowIfPresent(claimNextBtn, false);
    ShowIfPresent(claimBtn, false);
    ShowIfPresent(dailyRewardGiftAvailable, false);
    // One countdown at a time: a new one replaces what an earlier status left running.
    StopCoroutine(countDown_);
    countDown_ = StartCoroutine(CountDown());
}

Routine DailyGifts::CountDown() {
    for (;;) {
        // The next gift is due at the midnight after the last claim's day: tonight's, after a
        // claim today, or a later one when the clock has been set back since the claim.
        const std::optional<DateTime> claim = claimdate::Read("DailyReward", PreferenceManager::GetDailyRewardDateTime());
        // Worked out afresh from the clock and the stored claim on each turn, not counted down, so
        // a changed clock or a new claim is followed. Text that is no date gives 0, which agrees
        // with Due treating it as never claimed.
        const std::int64_t left =
            claim ? platform::SecondsBetween(platform::Clock::Current().Now(), claimdate::NextDue(*claim)) : 0;
        if (left <= 0) {
            if (remainingTimeText) remainingTimeText->text = "准备好";
            ShowIfPresent(dailyRewardGiftAvailable, true);
            co_return;
        }
        // The parts are not padded with zeros: 3725 seconds left reads "1:2:5".
        if (remainingTimeText)
            remainingTimeText->text = std::to_string(left / 3600) + ":" + std::to_string(left % 3600 / 60) + ":" +
                                      std::to_string(left % 60);
        co_await WaitForSeconds{1.0f};
    }
}

// The calendar is scrolled and redrawn before the popup appears, since a gift may have come due
// after the last drawing.
void DailyGifts::ShowDailyRewardPopup() {
    DailyGiftsClick();
    ScrollToToday();
    Constant::LogDesignEvent("DailyGift:Tap");
    ManageUI(true);
    ShowIfPresent(freeRewardPopup, true);
}

void DailyGifts::Claim() {
    // The button may still be showing when no gift is due, so the date decides, not the button.
    if (!CheckGiftAvailability()) return;
    DailyGiftsClick();
    DailyGiftsPlay(claimSoundEffect);
    // The event is built before StartClaim, because the claim raises the count and the event would
    // then name the following day.
    Constant::LogDesignEvent(DailyGiftsDayEvent("DailyGift:Claim:Day", DailyGiftsIndex()));
    StartClaim();
}

// Whether a claim is open is not tested before the video; ClaimNextReward tests it when the video
// reports back. Without a ready video the press only asks for one to be loaded.
void DailyGifts::ClaimWithWatchVideo() {
    if (MainMenu::RefusesMenuVideo(world())) return;
    DailyGiftsClick();
    const std::string day = DailyGiftsDayEvent("DailyGift:ClaimNext:Day", DailyGiftsIndex());
    Constant::LogDesignEvent(day);
    if (mediationHandler && mediationHandler->IsRewardedAdReady()) {
        Constant::LogDesignEvent(day + ":rAdDisplay");
        mediationHandler->ShowRewardedVideo([self = Ref<DailyGifts>(this)] {
            if (self) self->ClaimNextReward();
        });
        return;
    }
    Constant::LogDesignEvent(day + ":VideoNotAvailable");
    if (Toast* toast = Toast::current.get()) toast->Show("Rewarded video is not available", 1.5f);
    Constant::LogDesignEvent("DailyGift:ClaimNext:rAdLoaded");
    if (mediationHandler) mediationHandler->LoadRewardedVideo();
}

void DailyGifts::ClaimNextReward() {
    // If midnight passes during the video and ManageUI withdraws the early offer, the gift is due
    // by date instead, so the claim still goes through and ClaimGift dates it as an ordinary one.
    if (!CanClaim()) {
        platform::Log::Warning("DailyGifts: a video claim came while no gift was open; nothing is claimed");
        return;
    }
    DailyGiftsClick();
    const std::string day = DailyGiftsDayEvent("DailyGift:ClaimNext:Day", DailyGiftsIndex());
    Constant::LogDesignEvent(day + ":RAdDisplayed");
    Constant::LogDesignEvent(day + ":Received");
    DailyGiftsPlay(claimSoundEffect);
    StartClaim();
    if (mediationHandler && !mediationHandler->IsRewardedAdReady()) mediationHandler->LoadRewardedVideo();
}

void DailyGifts::Back() {
    DailyGiftsClick();
    const int index = DailyGiftsIndex();
    Constant::LogDesignEvent(DailyGiftsDayEvent("DailyGift:Back:Day", index) +
                             (CheckGiftAvailability() ? ":GiftAvailable" : ":GiftNotAvailable"));
    ShowIfPresent(freeRewardPopup, false);
    // A claim made in the popup has moved the stored date, so the menu button and the countdown
    // are brought up to date on the way out.
    UpdateMenuDailyRewardBtnStatus();
    // A full week is claimed, for example 7 gifts, so the slots are relabelled 8 to 14 and locked
    // again. Doing this on leaving lets the player see the seventh slot as claimed while the popup
    // is open. The `index > 0` test keeps a calendar with no claims out of it.
    if (index > 0 && index % 7 == 0) {
        FillValuesInDailyGifts();
        ResetUI();
    }
}

void DailyGifts::ResetUI() {
    for (int i = 0; i < 7; ++i)
        if (DailyGiftDaysData* slot = Slot(i)) {
            slot->SetFade(false);
            slot->SetPop(true);
            slot->SetMarkers(true, false, false, false);
        }
}

// Starts a claim without sound or analytics, under the same condition as a video claim.
void DailyGifts::ClaimCoroutineMethod() {
    if (CanClaim()) StartClaim();
}

bool DailyGifts::CanClaim() const {
    return PreferenceManager::GetNextDayRewardWithVideo() == 1 || CheckGiftAvailability();
}

// Tests nothing itself: the callers must have made sure that a gift is open.
void DailyGifts::StartClaim() { StartCoroutine(ClaimGift()); }

Routine DailyGifts::ClaimGift() {
    // Read once before the count is raised, so the slot, the prize and the messages below all
    // refer to the gift being claimed.
    const int index = DailyGiftsIndex();
    const int day = index % 7;
    // The flag alone tells the two kinds of claim apart. ManageUI sets it to 0 once the next gift
    // is due; a leftover 1 would send an ordinary claim down this branch, and no claim date would
    // be written.
    if (PreferenceManager::GetNextDayRewardWithVideo() == 1) {
        // The early claim by video: the day it takes is not a new calendar day.
        PreferenceManager::SetNextDayRewardWithVideo(0);
    } else {
        // A dated claim closes the gift for today and opens the offer of the next one by video.
        // The video claim then clears the flag without setting it again, so one date allows two
        // gifts at most.
        PreferenceManager::SetDailyRewardDataTime(platform::Clock::Current().Now().ToString());
        PreferenceManager::SetNextDayRewardWithVideo(1);
    }
    ShowIfPresent(claimBtn, false);
    ShowIfPresent(claimNextBtn, false);
    if (DailyGiftDaysData* slot = Slot(day)) {
        slot->SetFade(true);
        slot->SetPop(true);
    }
    if (day < static_cast<int>(rewards.size())) {
        // The claim credits what the slot shows: the base prize times the week's number.
        RewardItem prize = rewards[static_cast<std::size_t>(day)];
        // `prize` is a copy, so the authored base in `rewards` stays unmultiplied for later weeks.
        // At index 9 the week's number is 9 / 7 + 1 = 2, and a base of 50 credits 100.
        prize.rewardQuantity = stored_counts::Multiply(prize.rewardQuantity, index / 7 + 1, "DailyRewardIndex");
        if (GlobalInventory* inventory = world().FindObjectOfType<GlobalInventory>())
            inventory->MergeRewardInInventory(prize, "DailyGifts");
        else
            platform::Log::Error("DailyGifts: no GlobalInventory in the scene; the prize of day " +
                                 std::to_string(index + 1) + " is not credited");
    } else {
        platform::Log::Error("DailyGifts: no prize is authored for weekday " + std::to_string(day + 1));
    }
    // The count moves on even if no prize could be credited above. The date, flag and count are
    // all stored before the first wait, so a press during the animation already meets the new
    // state.
    const int next = stored_counts::Add(index, 1, "DailyRewardIndex", 0, kMostDailyGifts);
    PreferenceManager::SetLatestDailyRewardIndex(next);
    co_await WaitForSeconds{0.4f};
    // After index 9 the next count is 10 and slot 3 is brought forward; after index 6 it is 7, the
    // week is over, and the last slot is marked here because ManageUI would already treat slot 0
    // as today's.
    if (next % 7 != 0) {
        DailyGiftDaysData* slot = Slot(next % 7);
        // The next slot flashes only when it can be claimed early, that is after a dated claim and
        // not after a video one.
        if (slot && PreferenceManager::GetNextDayRewardWithVideo() == 1) {
            slot->SetFade(true);
            slot->SetPop(true);
        }
        co_await WaitForSeconds{0.3f};
        if (slot) {
            slot->SetFade(false);
            slot->SetPop(false);
        }
        // Drawn from the raised count, so the slot just claimed now lies before today's and gets
        // its claimed marker.
        ManageUI(false);
    } else if (DailyGiftDaysData* last = Slot(6)) {
        last->SetFade(false);
        last->SetPop(true);
        last->SetMarkers(false, false, false, true);
    }
}

// Reports everything wrong in one pass and does not stop at the first finding. At run time a
// missing slot is skipped quietly and a missing prize only logs an error, so this is where gaps in
// the authored data show up early.
void DailyGifts::CheckAuthoredValues(const platform::Component& component, std::vector<platform::RuleFinding>& findings) {
    const auto& gifts = static_cast<const DailyGifts&>(component);
    if (gifts.daysDatas.size() != 7)
        findings.push_back({"DailyGifts.daysDatas", "holds " + std::to_string(gifts.daysDatas.size()) +
                                                        " slots; the week has 7"});
    for (std::size_t i = 0; i < gifts.daysDatas.size(); ++i)
        if (!gifts.daysDatas[i])
            findings.push_back({"DailyGifts.daysDatas[" + std::to_string(i) + "]", "is not set"});
    if (gifts.rewards.size() != 7)
        findings.push_back({"DailyGifts.rewards", "holds " + std::to_string(gifts.rewards.size()) +
                                                      " prizes; the week has 7"});
    // A base below 1 cannot be made good by the week's multiplier: 0 times any week is still 0.
    for (std::size_t i = 0; i < gifts.rewards.size(); ++i)
        if (gifts.rewards[i].rewardQuantity < 1)
            findings.push_back({"DailyGifts.rewards[" + std::to_string(i) + "].rewardQuantity",
                                std::to_string(gifts.rewards[i].rewardQuantity) + " would give nothing"});
}

void DailyGifts::CheckSceneHoldsInventory(const std::vector<platform::SceneObjectTypes>& objects,
                                          std::vector<platform::SceneRuleFinding>& findings) {
    const platform::SceneObjectTypes* calendar = nullptr;
    for (const platform::SceneObjectTypes& object : objects)
        for (const platform::TypeInfo* type : object.components) {
            // One inventory anywhere in the scene settles the check. The calendar is only
            // remembered, not reported at once, because the inventory may come later in the list;
            // with several calendars the first one is named.
            if (type->IsA(GlobalInventory::StaticType())) return;
            if (!calendar && type->IsA(StaticType())) calendar = &object;
        }
    if (calendar)
        findings.push_back({calendar->path, "DailyGifts",
                            "the scene holds no GlobalInventory: claimed gifts would credit nothing"});
}
