#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game_core/hints/HintRecords.h"
#include "game_core/hud/HudSnapshot.h"
#include "platform/ComponentBase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "player/items/ItemKinds.h"

class MediationHandler;
class ScaleAnim;
namespace platform {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace platform

/// The hint panel of the level's HUD. The context in use is `Constant::HintCount`, which
/// follows the instruction step each time the panel opens.
class HintManager : public Behaviour {
    PL_COMPONENT(HintManager, Behaviour)
    PL_FIELDS(contexualHints, hintIndex, hintPanel, hintSlots, myScrollRect, revealHintBtn, instantBuyBtn,
              itemThumbnail, costOfItemTOPurchase, instantUseBtn, UseitemThumbnail, freeStars, buyStars,
              totalStarsCount, starsAnimation, RevealHintSound, revealHintBtnComp, closeBtnComp, mediationHandler)
    PL_METHODS(ShowHintPanel, HideHintPanel, RevealHint, BuyInstantItem, UseInstantItem, GetFreeStars, BuyStars,
               UpdateStarsCount, UpdateHint, SizeFitter, nextTut, RewardAfterRad)

    /// The level's hint contexts, handed over by the level builder.
    std::vector<ContextualHints> contexualHints;
    /// How many hints of the current context are revealed: the index of the next one.
    int hintIndex = 0;
    /// The hint the reveal button would show; refreshed with the button.
    std::optional<Hint> hintToReveal;
    /// The hint revealed last.
    std::optional<Hint> oldHint;

    Ref<GameObject> hintPanel;
    /// A slot's first child holds its text, its third child a marker shown when the slots reset.
    /// The first slot is never filled.
    std::vector<Ref<GameObject>> hintSlots;
    /// Its first child is the slot content, with a content-size fitter.
    Ref<platform::ScrollRect> myScrollRect;
    /// Its first child is a price badge, kept hidden.
    Ref<platform::Button> revealHintBtn;
    Ref<platform::Button> instantBuyBtn;
    Ref<platform::Image> itemThumbnail;
    Ref<platform::Text> costOfItemTOPurchase;
    Ref<platform::Button> instantUseBtn;
    Ref<platform::Image> UseitemThumbnail;
    Ref<platform::Button> freeStars, buyStars;
    Ref<platform::Text> totalStarsCount;
    /// Shown while a hint is being revealed.
    Ref<GameObject> starsAnimation;
    Ref<AudioSource> RevealHintSound;
    /// Pulses of the reveal and close buttons, driven by the hint tutorials.
    Ref<ScaleAnim> revealHintBtnComp, closeBtnComp;
    /// The ad interface; found by type when unset, and may be absent.
    Ref<MediationHandler> mediationHandler;

    /// Stores the level's contexts.
    void ReplaceContextualHints(std::vector<ContextualHints> hints);
    void ShowHintPanel();
    void HideHintPanel();
    /// Reveals the next hint of the context after a short animation.
    void RevealHint();
    /// Buys the last revealed hint's item with coins, straight into the carried inventory.
    void BuyInstantItem();
    /// Takes the last revealed hint's item from the stock.
    void UseInstantItem();
    /// A rewarded video for one star.
    void GetFreeStars();
    /// The rewarded video was watched: one star.
    void RewardAfterRad();
    /// What the free star's video stores: its star, with its events.
    static void PayFreeStar();
    /// Opens the store on its stars tab.
    void BuyStars();
    /// The next hint of the current context, or nothing.
    std::optional<Hint> GetHintToReveal() const;
    bool IsHintAvailable() const { return GetHintToReveal().has_value(); }
    /// Refreshes the HUD's and the panel's star counts.
    void UpdateStarsCount();
    /// Kept for the level scripts that call it; does nothing.
    void UpdateHint() {}
    /// Scrolls the list to its top.
    void SizeFitter();
    /// Moves the hint tutorial on to its close step.
    void nextTut();

    void Awake() override;
    void OnDisable() override;

private:
    Routine RevealRoutine();
    Routine WatchBackKey();
    void ResetSlots();
    void RefreshRevealButton();
    void RefreshInstantButtons();
    void ToggleContentFitter(bool on);
    /// Puts the player's controls and the tray back and hides the panel.
    void LeavePanel();
    MediationHandler* Ads();
    /// Gives back what the panel's opening found and hides the panel; a panel already closed
    /// gives nothing back.
    void GiveBackAndHide();
    bool revealing_ = false;
    /// What the panel put away when it opened: the joystick, the tray and the pupil's freedom.
    HudSnapshot shown_;
};
