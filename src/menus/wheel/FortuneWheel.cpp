/*
 * Runs a prize wheel popup from opening through spin and claim to closing. The outcome is drawn
 * and stored before the wheel turns; the rotation is aimed at it, and the delayed end of the spin
 * only presents it. A spinning flag shared by the methods blocks further spins and closing, and
 * the 1-based slot index links the draw, the stored prize and the display. The stored spin count
 * tells a free spin from one earned by a video and picks the outcome list. In the teaser scene a
 * gift box appears once a rewarded ad is ready.
 */
#include "menus/wheel/FortuneWheel.h"

#include <cmath>

#include "game_core/hud/Toast.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/MainMenu.h"
#include "menus/rewards/GlobalInventory.h"
#include "menus/uianim/MoveTween.h"
#include "menus/wheel/FortuneWheelSlot.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/MediationHandler.h"
#include "teaser/TeaserModeUIController.h"

PL_REGISTER(FortuneWheel)

namespace {
constexpr const char* kFortuneWheelTeaserScene = "GamePlayTeaserMode";
constexpr const char* kFortuneWheelMenuScene = "Menu";

// Does nothing for a missing object or one without a button, so callers need not check optional
// buttons.
void FortuneWheelSetInteractable(const Ref<GameObject>& object, bool on) {
    if (!object) return;
    if (auto* button = object->GetComponent<platform::Button>()) button->interactable = on;
}
}  // namespace

// --- creation and lifetime ------------------------------------------------------------------

void FortuneWheel::Awake() {
    if (!PreferenceManager::GetTeaserModeFirstEntry()) CheckFortuneWheelInTeaserMode();
    FillValuesInWheel();
}

void FortuneWheel::OnEnable() {
    mediationHandler = world().FindObjectOfType<MediationHandler>();
    // A listener id of 0 means none is registered, so enabling twice does not subscribe twice.
    // OnDisable puts the 0 back.
    if (InTeaserScene() && adAvailableListener_ == 0)
        adAvailableListener_ = MediationHandler::adAvailable.AddListener([self = Ref<FortuneWheel>(this)](AdTypes type) {
            // The event can outlive this component, so the reference is tested before use.
            if (self) self->OnRadAvailable(type);
        });
}

void FortuneWheel::OnDisable() {
    if (adAvailableListener_ == 0) return;
    MediationHandler::adAvailable.RemoveListener(adAvailableListener_);
    adAvailableListener_ = 0;
}

bool FortuneWheel::InTeaserScene() const { return SceneManager::GetActiveSceneName() == kFortuneWheelTeaserScene; }

// Looks the handler up again while it is missing, because it may not have existed when the wheel
// was enabled. The result can still be null, and callers test it.
MediationHandler* FortuneWheel::Ads() {
    if (!mediationHandler) mediationHandler = world().FindObjectOfType<MediationHandler>();
    return mediationHandler.get();
}

void FortuneWheel::FillValuesInWheel() {
    // Prizes and slots are paired by position. With 8 prizes and 6 slots only the first 6 pairs
    // are filled, so neither list is read past its end.
    const std::size_t count = std::min(rewards.size(), fortuneWheelSlots.size());
    if (rewards.size() != fortuneWheelSlots.size())
        platform::Log::Warning("FortuneWheel: " + std::to_string(rewards.size()) + " prizes for " +
                               std::to_string(fortuneWheelSlots.size()) + " slots");
    for (std::size_t i = 0; i < count; ++i) {
        FortuneWheelSlot* slot = fortuneWheelSlots[i].get();
        if (!slot) continue;
        const RewardItem& prize = rewards[i];
        slot->name = prize.name;
        if (slot->rewardQuantity) slot->rewardQuantity->text = std::to_string(prize.rewardQuantity) + "x";
        if (slot->rewardThumbnail) slot->rewardThumbnail->sprite = prize.rewardThumbnail;
        ShowIfPresent(slot->selectedImage, false);
    }
}

// --- the teaser scene's gift box ------------------------------------------------------------

void FortuneWheel::CheckFortuneWheelInTeaserMode() {
    if (!InTeaserScene()) return;
    MediationHandler* ads = Ads();
    if (ads && ads->IsRewardedAdReady()) {
        Constant::LogDesignEvent("TeaserMode:FortuneWheel:rAdAvailable");
        Constant::LogDesignEvent("TeaserMode:FortuneWheel:ShowGiftBox");
        // The box comes 4 s later when an ad is ready now. Otherwise a load is requested below,
        // and OnRadAvailable shows the box once a rewarded ad is reported.
        Invoke("EnableGiftBoxInTeasermode", 4);
        return;
    }
    Constant::LogDesignEvent("TeaserMode:FortuneWheel:rAdNotAvailable");
    Constant::LogDesignEvent("TeaserMode:FortuneWheel:loadRAD");
    if (ads) ads->LoadRewardedVideo();
}

// Other ad types are ignored, since a spin is paid for with a rewarded video.
void FortuneWheel::OnRadAvailable(AdTypes type) {
    if (type != AdTypes::Rewarded) return;
    Constant::LogDesignEvent("TeaserMode:FortuneWheel:rAdLoaded:ShowGiftBox");
    EnableGiftBoxInTeasermode();
}

void FortuneWheel::EnableGiftBoxInTeasermode() {
    if (!giftBoxInTeaserMode) return;
    // Raising a box that already shows would leave it hanging 10 units up, since only showing it
    // starts its drop.
    if (giftBoxInTeaserMode->activeSelf()) return;
    Transform& box = giftBoxInTeaserMode->transform();
    // Lifted before it is activated, so that its drop starts from the raised position.
    box.SetPosition(box.position() + Vector3(0, 10, 0));
    giftBoxInTeaserMode->SetActive(true);
}

// --- the popup --------------------------------------------------------------------------------

const platform::Sprite* FortuneWheel::CharacterSprite(const std::vector<platform::Sprite>& sprites) const {
    if (sprites.empty()) return nullptr;
    const int character = PreferenceManager::CurrentCharacterIndex();
    // An index outside the list falls back to the first sprite. The returned pointer refers into
    // the caller's list and is null only when that list is empty.
    if (character < 0 || static_cast<std::size_t>(character) >= sprites.size()) return &sprites.front();
    return &sprites[static_cast<std::size_t>(character)];
}

MoveTween* FortuneWheel::MoveOf(const Ref<GameObject>& object) const {
    return object ? object->GetComponent<MoveTween>() : nullptr;
}

MoveTween* FortuneWheel::MoveOf(const Ref<platform::Image>& image) const {
    return image ? image->gameObject().GetComponent<MoveTween>() : nullptr;
}

// Derives the three buttons' state from the spinning flag and the spin count, so it has to be
// called after either one changes.
void FortuneWheel::RefreshSpinButtons() {
    // After the free spin its button still shows until the prize is claimed; it must not give a
    // second spin for nothing.
    FortuneWheelSetInteractable(freeSpinBtn, !isWheelSpinning && PreferenceManager::GetSpinCount() < 0);
    FortuneWheelSetInteractable(watchVideoAndSpinBtn, !isWheelSpinning);
    FortuneWheelSetInteractable(rewardRecievedClaimBtn, !isWheelSpinning);
}

void FortuneWheel::ShowFortuneWheel() {
    const bool teaser = InTeaserScene();
    if (menuBgSound && SceneManager::GetActiveSceneName() == kFortuneWheelMenuScene) menuBgSound->mute = true;
    // Starts at -1 because Spin adds one each time: the first spin makes it 0, and three spins
    // leave 2, the number of repeats logged on closing.
    continuousSpin = -1;
    Constant::LogDesignEvent(teaser ? "TeaserMode:FortuneWheel:Tap" : "MainMenu:FortuneWheel:Tap");
    Constant::LogDesignEvent("FortuneWheel:Show");
    const bool freeSpin = PreferenceManager::GetSpinCount() == -1;
    ShowIfPresent(freeSpinBtn, freeSpin);
    // Exactly one of the two spin buttons is offered: the free one at a count of -1, the video one
    // otherwise.
    ShowIfPresent(watchVideoAndSpinBtn, !freeSpin);
    RefreshSpinButtons();
    if (bundleWithCharacterImg) {
        if (const platform::Sprite* sprite = CharacterSprite(bundlesWithCharacter)) bundleWithCharacterImg->sprite = *sprite;
        // Spin tests whether this image is active before it starts the slide and the prize banner,
        // so it has to be shown here.
        bundleWithCharacterImg->gameObject().SetActive(true);
    }
    ShowIfPresent(fortuneWheelPopup, true);
}

void FortuneWheel::WatchVideoForSpin() {
    if (isWheelSpinning) {
        platform::Log::Debug("FortuneWheel: the wheel is turning; no video for another spin now");
        return;
    }
    if (MainMenu::RefusesMenuVideo(world())) return;
    Constant::LogDesignEvent("FortuneWheel:WatchVideoForSpin");
    const bool teaser = InTeaserScene();
    MediationHandler* ads = Ads();
    if (ads && ads->IsRewardedAdReady()) {
        Constant::LogDesignEvent("FortuneWheel:rAdDisplay");
        if (teaser) ShowIfPresent(giftBoxInTeaserMode, false);
        // The spin starts from the reward callback, not from the button press. The wheel may be
        // gone by then, hence the test of the reference.
        ads->ShowRewardedVideo([self = Ref<FortuneWheel>(this)] {
            if (self) self->Spin();
        });
        return;
    }
    Constant::LogDesignEvent("FortuneWheel:rAdNotLoaded");
    if (teaser) {
        Constant::LogDesignEvent("TeaserMode:FortuneWheel:loadRAD");
        ShowIfPresent(giftBoxInTeaserMode, false);
    } else {
        Constant::LogDesignEvent("MainMenu:FortuneWheel:loadRAD");
    }
    // With no ad ready, the player gets a message and a new ad is requested; no spin starts, and
    // the button has to be pressed again.
    if (Toast* toast = Toast::current.get()) toast->Show("Rewarded video is not available", 1.5f);
    if (ads) ads->LoadRewardedVideo();
}

// --- the spin ---------------------------------------------------------------------------------

void FortuneWheel::Spin() {
    if (isWheelSpinning) {
        // One spin pays once: a second press, or a reward reported while the wheel turns, starts nothing.
        platform::Log::Debug("FortuneWheel: a spin is already turning; this one is ignored");
        return;
    }
    // Raised before RefreshSpinButtons reads it; OnSpinEnd lowers it again.
    isWheelSpinning = true;
    continuousSpin += 1;
    // A negative count marks the free spin. The count is updated here, before GetAngle reads it to
    // choose the outcome list.
    if (PreferenceManager::GetSpinCount() < 0) {
        if (InTeaserScene()) {
            Constant::LogDesignEvent("TeaserMode:FortuneWheel:FreeSpin");
            ShowIfPresent(giftBoxInTeaserMode, false);
        } else {
            Constant::LogDesignEvent("MainMenu:FortuneWheel:FreeSpin");
        }
        PreferenceManager::UpdateSpinCount(1);
    } else {
        Constant::LogDesignEvent("FortuneWheel:rAdDisplayed");
        Constant::LogDesignEvent("FortuneWheel:SpinStart:LoadrAd");
        // Asks for the next ad while the wheel turns, so that it has time to load before another
        // spin is wanted.
        if (MediationHandler* ads = Ads()) ads->LoadRewardedVideo();
    }
    RefreshSpinButtons();

    // The bundle's move, the corner picture's exit and the banner run side by side with the
    // rotation; none of them delays the spin's end.
    if (bundleWithCharacterImg && bundleWithCharacterImg->gameObject().activeSelf()) {
        if (MoveTween* bundleMove = MoveOf(bundleWithCharacterImg)) bundleMove->SetEnabled(true);
        StartCoroutine(SlideCornerKidAway());
        StartCoroutine(ShowPrizeBanner());
    }
    // Clears the highlight of the previous win before a new slot is drawn.
    for (const Ref<FortuneWheelSlot>& slot : fortuneWheelSlots)
        if (slot) ShowIfPresent(slot->selectedImage, false);
    ShowIfPresent(backBtn, false);

    // GetAngle also sets `index`, which StorePrize reads, so these two calls must keep their
    // order.
    const float angle = GetAngle();
    StorePrize();
    if (fortuneWheel)
        platform::Tween::LocalRotateTo(fortuneWheel->transform(), {0, 0, angle}, kSpinSeconds)
            .SetEase(platform::Ease::OutCubic);
    // Uses the same duration as the rotation, so the result appears as the wheel stops. It is
    // scheduled even without a wheel object, since otherwise the spinning flag would stay set.
    Invoke("OnSpinEnd", kSpinSeconds);
}

Routine FortuneWheel::SlideCornerKidAway() {
    MoveTween* kidMove = MoveOf(kidOnTheCornerImg);
    // Waits for the picture's own move to finish before hiding it; without a move the wait is
    // zero.
    co_await WaitForSeconds{kidMove ? kidMove->time : 0.0f};
    if (kidOnTheCornerImg) kidOnTheCornerImg->gameObject().SetActive(false);
    if (kidMove) kidMove->SetEnabled(false);
}

// Shows the banner half a second after the spin starts and the corner picture, with the current
// character's sprite, half a second after that.
Routine FortuneWheel::ShowPrizeBanner() {
    if (MoveTween* bannerMove = MoveOf(rewardRecievedPopup)) bannerMove->SetEnabled(true);
    co_await WaitForSeconds{0.5f};
    ShowIfPresent(rewardRecievedPopup, true);
    co_await WaitForSeconds{0.5f};
    if (kidOnTheCornerImg) {
        if (const platform::Sprite* sprite = CharacterSprite(kidsOnTheCorner)) kidOnTheCornerImg->sprite = *sprite;
        kidOnTheCornerImg->gameObject().SetActive(true);
    }
}

// Gives the resting angle of a 1-based slot, without the full turns. With slots of 45 degrees,
// slot 1 rests at 22.5 and slot 3 at 22.5 - 90 = -67.5, which wraps to 292.5.
float FortuneWheel::SlotStopAngle(int slot) {
    return Mathf::Repeat360(22.5f - static_cast<float>(slot - 1) * kSlotDegrees);
}

// Draws the winning slot into `index` and returns the rotation that stops on it. The draw is
// uniform over the entries of the list for this count, so a slot named twice is twice as likely.
float FortuneWheel::GetAngle() {
    const int slots = static_cast<int>(rewards.size());
    // The count is 1-based: a count of 1 reads list 0. Counts without a list, or with an empty
    // one, leave `list` null.
    const int position = PreferenceManager::GetSpinCount() - 1;
    const std::vector<int>* list = nullptr;
    if (position >= 0 && position < static_cast<int>(wheelSpinProbability.size()) &&
        !wheelSpinProbability[static_cast<std::size_t>(position)].indexesForResults.empty())
        list = &wheelSpinProbability[static_cast<std::size_t>(position)].indexesForResults;
    if (list) {
        index = (*list)[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list->size())))];
    } else {
        platform::Log::Error("FortuneWheel: no outcome list at position " + std::to_string(position) +
                             "; any slot may win");
        // Zero is no valid slot, so the range check below replaces it with a random one.
        index = 0;
    }
    if (index < 1 || index > slots) {
        // A missing list was already logged above; only a bad entry in an existing list is
        // reported here.
        if (list)
            platform::Log::Error("FortuneWheel: outcome list " + std::to_string(position) + " names slot " +
                                 std::to_string(index) + ", which the wheel lacks; any slot may win");
        // The upper bound is exclusive, so this yields 1 to `slots`. Without prizes it stays at 1,
        // and StorePrize then finds nothing to give.
        index = slots > 0 ? Random::Range(1, slots + 1) : 1;
    }
    const int turns = Random::Range(10, 20);
    // Whole turns only lengthen the spin. With 12 turns and slot 3 this is 4320 - 90 + 22.5 =
    // 4252.5, which rests at 292.5 as in SlotStopAngle.
    return static_cast<float>(turns) * 360.0f + static_cast<float>(index - 1) * -kSlotDegrees + 22.5f;
}

std::string FortuneWheel::PrizeTextOf(const RewardItem& prize) {
    // Adds a plain "s" to the enum's name above a quantity of 1, so the same name reads as
    // singular for 1 and plural for 2.
    return std::to_string(prize.rewardQuantity) + " " + platform::EnumName(prize.name) +
           (prize.rewardQuantity > 1 ? "s" : "");
}

// Called by the delay set in Spin. It restores the controls and presents the prize at `index`,
// which must not change between the draw and this call.
void FortuneWheel::OnSpinEnd() {
    ShowIfPresent(backBtn, true);
    // Lowered before the refresh, which would otherwise leave the buttons disabled.
    isWheelSpinning = false;
    RefreshSpinButtons();
    ShowIfPresent(visualBgEffect, true);
    // The effect goes out by itself after 5 s; claiming or closing can hide it sooner.
    Invoke("DisableVisualEffect", 5);
    ShowIfPresent(rewardItemBaseEffect, true);
    ShowIfPresent(rewardRecievedClaimBtn, true);
    ShowIfPresent(congratulationText, true);

    const RewardItem* prize = index >= 1 && index <= static_cast<int>(rewards.size())
                                  ? &rewards[static_cast<std::size_t>(index - 1)]
                                  : nullptr;
    // Kept in a member because ClaimReward logs the same text later.
    prizeText_ = prize ? PrizeTextOf(*prize) : std::string();
    Constant::LogDesignEvent("FortuneWheel:SpinEnd:Reward_" + prizeText_);
    Constant::LogDesignEvent("FortuneWheel:AttempCount:" + std::to_string(PreferenceManager::GetSpinCount()) +
                             ":Reward_" + prizeText_);
    if (rewardQuantity) {
        rewardQuantity->text = prizeText_;
        rewardQuantity->gameObject().SetActive(true);
    }
    PreferenceManager::UpdateSpinCount(PreferenceManager::GetSpinCount());
    if (index >= 1 && index <= static_cast<int>(fortuneWheelSlots.size()))
        if (FortuneWheelSlot* slot = fortuneWheelSlots[static_cast<std::size_t>(index - 1)].get())
            ShowIfPresent(slot->selectedImage, true);

    // Shows the prize only if StorePrize handed it to an inventory, so nothing is presented as
    // received when none was found.
    if (prize && prizeStored_)
        if (GlobalInventory* inventory = world().FindObjectOfType<GlobalInventory>()) inventory->ShowMergedReward(*prize);
    prizeStored_ = false;
}

void FortuneWheel::StorePrize() {
    // Stored as the wheel starts, so that leaving the scene before it stops loses nothing; the
    // spin's end only shows it.
    prizeStored_ = false;
    // Slots count from 1 and the list from 0, so slot 8 is `rewards[7]`. An index outside the list
    // gives null and is logged below.
    const RewardItem* prize = index >= 1 && index <= static_cast<int>(rewards.size())
                                  ? &rewards[static_cast<std::size_t>(index - 1)]
                                  : nullptr;
    if (!prize) {
        platform::Log::Error("FortuneWheel: slot " + std::to_string(index) + " holds no prize");
        return;
    }
    if (GlobalInventory* inventory = world().FindObjectOfType<GlobalInventory>()) {
        inventory->StoreRewardInInventory(*prize, "FortuneWheel");
        // Tells OnSpinEnd that the prize was handed over and may be shown.
        prizeStored_ = true;
    } else {
        platform::Log::Error("FortuneWheel: no GlobalInventory in the scene; " + PrizeTextOf(*prize) + " not given");
    }
}

void FortuneWheel::DisableVisualEffect() { ShowIfPresent(visualBgEffect, false); }

void FortuneWheel::FixedUpdate() {
    // Runs only during a visible spin, so the thumbnail keeps its last picture once the wheel has
    // stopped.
    if (!isWheelSpinning || !fortuneWheelPopup || !fortuneWheelPopup->activeInHierarchy()) return;
    if (!fortuneWheel || !rewardThumbnail || rewards.empty()) return;
    // The prize under the needle: a slot is 45 degrees wide and the first starts 15 degrees in.
    const int z = static_cast<int>(std::floor(fortuneWheel->transform().localEulerAngles().z));
    const int prizes = static_cast<int>(rewards.size());
    // At z = 292 this is 8 - 277 / 45 = 8 - 6 = 2, the third prize, matching slot 3's resting
    // angle. Adding 8 before the second remainder keeps the result from being negative when there
    // are fewer prizes.
    const int under = ((prizes - (z - 15) / 45) % 8 + 8) % 8;
    if (under < prizes) rewardThumbnail->sprite = rewards[static_cast<std::size_t>(under)].rewardThumbnail;
}

void FortuneWheel::Update() {
    using platform::Input;
    using platform::KeyCode;
    // Here the key is only looked at, so with the popup closed it is left for others.
    if (!fortuneWheelPopup || !fortuneWheelPopup->activeInHierarchy() || !Input::GetKeyDown(KeyCode::Escape)) return;
    // The open popup owns the back key; while the wheel turns the key does nothing. Nor while
    // the video of a spin plays over it: the key is the video's, and a popup closed under it
    // would turn the spin its reward starts out of sight, its prize never shown.
    if (!Input::ConsumeKeyDown(KeyCode::Escape)) return;
    if (MediationHandler::IsShowingAd()) return;
    // Spin hides the back button and OnSpinEnd shows it again, so the key closes the popup only
    // when the button could.
    if (!isWheelSpinning && backBtn && backBtn->activeSelf()) HideFortuneWheel();
}

// --- closing ----------------------------------------------------------------------------------

void FortuneWheel::ClaimReward() {
    // Hidden at once, while the rest of the banner stays until its closing move has run.
    ShowIfPresent(visualBgEffect, false);
    Constant::LogDesignEvent("FortuneWheel:ClaimReward:" + prizeText_);
    StartCoroutine(CloseBanner());
}

// Plays the banner's move backwards, hides the result, then brings the bundle picture back the
// same way. Each wait lasts as long as the move it follows.
Routine FortuneWheel::CloseBanner() {
    MoveTween* bannerMove = MoveOf(rewardRecievedPopup);
    if (bannerMove) {
        bannerMove->reverse = true;
        // The move may still be enabled from ShowPrizeBanner, so it is switched off first to make
        // the next line a fresh enabling with `reverse` set.
        bannerMove->SetEnabled(false);
        bannerMove->SetEnabled(true);
    }
    co_await WaitForSeconds{bannerMove ? bannerMove->time : 0.0f};

    if (kidOnTheCornerImg) kidOnTheCornerImg->gameObject().SetActive(false);
    if (rewardQuantity) rewardQuantity->gameObject().SetActive(false);
    ShowIfPresent(congratulationText, false);
    ShowIfPresent(rewardItemBaseEffect, false);
    ShowIfPresent(visualBgEffect, false);
    ShowIfPresent(rewardRecievedClaimBtn, false);
    ShowIfPresent(rewardRecievedPopup, false);
    // Reset after the backward move, so that the banner plays forwards on the next spin.
    if (bannerMove) bannerMove->reverse = false;
    if (rewardRecievedPopup) platform::Tween::Kill(*rewardRecievedPopup);
    MoveTween* bundleMove = MoveOf(bundleWithCharacterImg);
    if (bundleWithCharacterImg) {
        // The character's sprite is picked again here, while the picture is about to return.
        if (const platform::Sprite* sprite = CharacterSprite(bundlesWithCharacter)) bundleWithCharacterImg->sprite = *sprite;
        if (bundleMove) bundleMove->reverse = true;
        bundleWithCharacterImg->gameObject().SetActive(true);
        if (bundleMove) {
            bundleMove->SetEnabled(false);
            bundleMove->SetEnabled(true);
        }
    }
    ShowIfPresent(freeSpinBtn, false);
    // The free spin is over once a prize is claimed, so from here on the video button is offered.
    ShowIfPresent(watchVideoAndSpinBtn, true);
    RefreshSpinButtons();
    co_await WaitForSeconds{bundleMove ? bundleMove->time : 0.0f};

    if (bundleMove) {
        // Leaves the move forward and disabled, ready for Spin to enable it.
        bundleMove->reverse = false;
        bundleMove->SetEnabled(false);
    }
}

void FortuneWheel::HideFortuneWheel() {
    // Closing in mid-spin would hide the popup before OnSpinEnd presents the prize.
    if (isWheelSpinning) {
        platform::Log::Debug("FortuneWheel: the popup stays open while the wheel turns");
        return;
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
    // The music was muted in the menu scene only, so it is restored only there. Elsewhere the
    // teaser's controller, if found, refreshes its quantities instead.
    if (SceneManager::GetActiveSceneName() == kFortuneWheelMenuScene) {
        if (menuBgSound) menuBgSound->mute = false;
    } else if (auto* teaser = world().FindObjectOfType<TeaserModeUIController>()) {
        teaser->FillQuantities();
    }
    Constant::LogDesignEvent("FortuneWheel:Back:AgainSpinCount:" + std::to_string(continuousSpin));
    ShowIfPresent(fortuneWheelPopup, false);
    if (MoveTween* bannerMove = MoveOf(rewardRecievedPopup)) bannerMove->SetEnabled(false);
    if (bundleWithCharacterImg) {
        MoveTween* bundleMove = MoveOf(bundleWithCharacterImg);
        if (bundleMove) bundleMove->SetEnabled(false);
        // Running tweens are ended before the position is put back; otherwise they could go on
        // moving the picture away from its start.
        platform::Tween::Kill(bundleWithCharacterImg->gameObject());
        if (bundleMove) bundleWithCharacterImg->transform().SetLocalPosition(bundleMove->StartPos);
        bundleWithCharacterImg->gameObject().SetActive(false);
    }
    // Clears the unclaimed result as well, since the popup can be closed without ClaimReward.
    if (rewardQuantity) rewardQuantity->gameObject().SetActive(false);
    ShowIfPresent(rewardRecievedPopup, false);
    ShowIfPresent(congratulationText, false);
    ShowIfPresent(rewardItemBaseEffect, false);
    ShowIfPresent(visualBgEffect, false);
    ShowIfPresent(rewardRecievedClaimBtn, false);
}

// --- content checks ---------------------------------------------------------------------------

void FortuneWheel::CheckAuthoredValues(const platform::Component& c, std::vector<platform::RuleFinding>& findings) {
    // The cast is unchecked, so this must be called with a FortuneWheel component only.
    const auto& wheel = static_cast<const FortuneWheel&>(c);
    // Eight slots match the 45-degree steps of the wheel; the lists are chosen by the spin count,
    // counts 1 to 10 reading lists 0 to 9.
    constexpr std::size_t kSlots = 8, kLists = 10;
    if (wheel.rewards.size() != kSlots)
        findings.push_back({"FortuneWheel.rewards", "holds " + std::to_string(wheel.rewards.size()) +
                                                        " prizes; the wheel has " + std::to_string(kSlots) + " slots"});
    if (wheel.fortuneWheelSlots.size() != kSlots)
        findings.push_back({"FortuneWheel.fortuneWheelSlots", "holds " + std::to_string(wheel.fortuneWheelSlots.size()) +
                                                                  " slots; the wheel has " + std::to_string(kSlots)});
    if (wheel.wheelSpinProbability.size() != kLists)
        findings.push_back({"FortuneWheel.wheelSpinProbability",
                            "holds " + std::to_string(wheel.wheelSpinProbability.size()) +
                                " outcome lists; the attempt counter picks one of " + std::to_string(kLists)});
    // Reports authored mistakes that GetAngle would replace with a random slot at run time, where
    // they show only in the log.
    for (std::size_t i = 0; i < wheel.wheelSpinProbability.size(); ++i) {
        const std::vector<int>& list = wheel.wheelSpinProbability[i].indexesForResults;
        const std::string field = "FortuneWheel.wheelSpinProbability[" + std::to_string(i) + "].indexesForResults";
        if (list.empty()) findings.push_back({field, "is empty: that attempt would land anywhere"});
        // Every bad entry gets its own finding, so one list can add several.
        for (int slot : list)
            if (slot < 1 || slot > static_cast<int>(kSlots))
                findings.push_back({field, "names slot " + std::to_string(slot) + "; slots are 1 to 8"});
    }
}

// Reports at most one finding per scene, under the path of the first wheel found. An inactive
// wheel counts too, because it may be activated later.
void FortuneWheel::CheckSceneHoldsInventory(const std::vector<platform::SceneObjectTypes>& objects,
                                            std::vector<platform::SceneRuleFinding>& findings) {
    const platform::SceneObjectTypes* wheel = nullptr;
    for (const platform::SceneObjectTypes& object : objects)
        for (const platform::TypeInfo* type : object.components) {
            // One active inventory settles the check, wherever it stands relative to the wheel, so
            // the whole check ends here without a finding.
            if (object.active && type->IsA(GlobalInventory::StaticType())) return;
            if (!wheel && type->IsA(StaticType())) wheel = &object;
        }
    // A scene without a wheel needs no inventory.
    if (!wheel) return;
    findings.push_back({wheel->path, "FortuneWheel",
                        "the scene holds no active GlobalInventory: a won prize would be given to no one"});
}
