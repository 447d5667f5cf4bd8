#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "menus/rewards/RewardRecords.h"
#include "menus/wheel/FortuneWheelRecords.h"
#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"
#include "services/AdKinds.h"

class FortuneWheelSlot;
class MediationHandler;
class MoveTween;
namespace platform {
class Image;
class Text;
struct RuleFinding;
struct SceneObjectTypes;
struct SceneRuleFinding;
}  // namespace platform

/// The prize wheel popup of the menu and the teaser scene: eight slots, the first spin on a
/// device free, every later one paid with a rewarded video. Where it lands is drawn before it
/// turns, from the outcome list the stored attempt counter "SpinCount" picks; the prize is
/// stored as the wheel starts and shown when the 15-s spin ends. One spin runs at a time: a spin asked for while one turns is
/// ignored, and the spin and claim buttons take no presses until it ends.
class FortuneWheel : public Behaviour {
    PL_COMPONENT(FortuneWheel, Behaviour)
    PL_FIELDS(bundleWithCharacterImg, kidOnTheCornerImg, kidsOnTheCorner, bundlesWithCharacter, fortuneWheelPopup,
              fortuneWheel, freeSpinBtn, watchVideoAndSpinBtn, rewardRecievedPopup, congratulationText,
              rewardRecievedClaimBtn, rewardItemBaseEffect, visualBgEffect, backBtn, giftBoxInTeaserMode,
              rewardThumbnail, rewardQuantity, isWheelSpinning, index, fortuneWheelSlots, rewards,
              wheelSpinProbability, menuBgSound, effectSound, continuousSpin)
    PL_METHODS(ShowFortuneWheel, Spin, WatchVideoForSpin, ClaimReward, HideFortuneWheel, FillValuesInWheel,
               CheckFortuneWheelInTeaserMode, EnableGiftBoxInTeasermode, OnSpinEnd, DisableVisualEffect)

    /// Seconds one spin turns.
    static constexpr float kSpinSeconds = 15;
    /// Degrees of one slot.
    static constexpr float kSlotDegrees = 45;

    /// The character holding a prize bundle; carries a MoveTween that slides it away at a spin.
    Ref<platform::Image> bundleWithCharacterImg;
    /// The character peeking from a corner; carries a MoveTween.
    Ref<platform::Image> kidOnTheCornerImg;
    /// By the chosen character: 0 boy, 1 girl.
    std::vector<platform::Sprite> kidsOnTheCorner;
    std::vector<platform::Sprite> bundlesWithCharacter;
    /// The whole popup.
    Ref<GameObject> fortuneWheelPopup;
    /// The rotating wheel.
    Ref<GameObject> fortuneWheel;
    Ref<GameObject> freeSpinBtn;
    Ref<GameObject> watchVideoAndSpinBtn;
    /// The prize banner; carries a MoveTween.
    Ref<GameObject> rewardRecievedPopup;
    Ref<GameObject> congratulationText;
    Ref<GameObject> rewardRecievedClaimBtn;
    Ref<GameObject> rewardItemBaseEffect;
    /// Shown for 5 s when a spin ends.
    Ref<GameObject> visualBgEffect;
    /// Hidden while the wheel turns.
    Ref<GameObject> backBtn;
    /// The teaser scene's gift box, which drops into view when a rewarded video is ready.
    Ref<GameObject> giftBoxInTeaserMode;
    /// Shows the prize under the needle while spinning.
    Ref<platform::Image> rewardThumbnail;
    /// The prize text ("100 Coins").
    Ref<platform::Text> rewardQuantity;
    /// True from a spin's start until its end.
    bool isWheelSpinning = false;
    /// The won slot number, 1..8.
    int index = 0;
    std::vector<Ref<FortuneWheelSlot>> fortuneWheelSlots;
    /// The prizes: slot k (1..8) holds the entry at position k - 1.
    std::vector<RewardItem> rewards;
    /// The ten outcome lists, picked by the attempt counter.
    std::vector<Probabilty> wheelSpinProbability;
    /// The menu music, muted while the wheel shows in the menu.
    Ref<AudioSource> menuBgSound;
    /// Authored; the wheel does not play it.
    Ref<AudioSource> effectSound;
    /// Spins since the popup was last opened, minus one.
    int continuousSpin = -1;
    /// The ad interface, found when the wheel is created and enabled.
    Ref<MediationHandler> mediationHandler;

    /// Opens the popup: the wheel button in the menu, the gift box in the teaser scene.
    void ShowFortuneWheel();
    /// Turns the wheel for 15 s onto a slot drawn now: the free-spin button, and the reward of a
    /// watched video. Ignored while a spin runs.
    void Spin();
    /// Plays a rewarded video that pays a spin; without one ready, a toast and a load request.
    /// Ignored while a spin runs.
    void WatchVideoForSpin();
    /// Closes the prize banner; the prize was stored when the spin started.
    void ClaimReward();
    /// Closes the popup: the back button and the back key. Refused while the wheel turns.
    void HideFortuneWheel();
    /// Fills the slots from `rewards`.
    void FillValuesInWheel();
    /// Draws the slot (sets `index`) and returns the wheel's target angle: 10 to 19 whole turns
    /// and the slot's stop angle.
    float GetAngle();
    /// In the teaser scene: drops the gift box into view 4 s later when a rewarded video is ready,
    /// else asks for one.
    void CheckFortuneWheelInTeaserMode();
    /// Raises the gift box by 10 units and shows it, so its move drops it into view. A box already
    /// showing stays where it is.
    void EnableGiftBoxInTeasermode();
    /// A rewarded video became available: the teaser gift box drops in.
    void OnRadAvailable(AdTypes type);
    /// The spin's end: shows the prize, stored when the spin started, and steps the attempt counter.
    void OnSpinEnd();
    void DisableVisualEffect();
    /// The prize text of the last spin ("100 Coins", "1 Egg").
    const std::string& PrizeText() const { return prizeText_; }
    /// The stop angle of slot k (1..8) in 0..360.
    static float SlotStopAngle(int slot);
    /// "100 Coins", "1 Egg": the quantity, a space, the kind, and "s" when more than one.
    static std::string PrizeTextOf(const RewardItem& prize);

    /// Content rule: eight prizes and slots, ten outcome lists, each naming slots 1..8 only.
    static void CheckAuthoredValues(const platform::Component& wheel, std::vector<platform::RuleFinding>& findings);
    /// Scene rule: a scene with a wheel holds the GlobalInventory its prizes are merged through.
    static void CheckSceneHoldsInventory(const std::vector<platform::SceneObjectTypes>& objects,
                                         std::vector<platform::SceneRuleFinding>& findings);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    /// The back key, once per frame.
    void Update() override;

private:
    bool InTeaserScene() const;
    MediationHandler* Ads();
    /// The spin and claim buttons take presses only while no spin runs, and the free-spin button
    /// only while the free spin is unused.
    void RefreshSpinButtons();
    /// The current character's entry of `sprites`; the first for an index the array lacks.
    const platform::Sprite* CharacterSprite(const std::vector<platform::Sprite>& sprites) const;
    MoveTween* MoveOf(const Ref<GameObject>& object) const;
    MoveTween* MoveOf(const Ref<platform::Image>& image) const;
    Routine SlideCornerKidAway();
    Routine ShowPrizeBanner();
    Routine CloseBanner();
    /// Gives the player the prize of the slot drawn.
    void StorePrize();

    std::string prizeText_;
    /// The turning spin's prize is in the player's stores, waiting to be shown.
    bool prizeStored_ = false;
    std::uint64_t adAvailableListener_ = 0;
};
