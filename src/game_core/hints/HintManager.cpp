#include "game_core/hints/HintManager.h"

#include "game_core/hints/HintBlinking.h"
#include "game_core/hints/HintSupport.h"
#include "game_core/hud/HUD.h"
#include "game_core/hud/InstructionsManager.h"
#include "game_core/hud/Toast.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/state/StoredCounts.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "menus/ScaleAnim.h"
#include "menus/StoreMenu.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/input/TouchPad.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "player/inventory/InventoryList.h"
#include "player/inventory/InventoryManager.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "services/MediationHandler.h"

PL_REGISTER(HintManager)

using Pranklore_5::TutorialsHandler;
using Pranklore_5::TutorialType;
using platform::Input;
using platform::KeyCode;
using hint_support::MoveToInstruction;
using platform::sdk::ResourceFlow;

namespace {
template <typename C>
void ShowObjectOfHint(const Ref<C>& component, bool on) {
    if (component) component->gameObject().SetActive(on);
}
GameObject* Child(GameObject* parent, std::size_t index) {
    Transform* child = parent ? parent->transform().GetChild(index) : nullptr;
    return child ? &child->gameObject() : nullptr;
}
/// "Level<L>_Hint<i>", the tail of the panel's events.
std::string LevelAndHint(int hintIndex) {
    return "Level" + std::to_string(Constant::CurrLevel) + "_Hint" + std::to_string(hintIndex);
}
void ShowToast(const std::string& text) {
    if (Toast* toast = Toast::current.get()) toast->Show(text, 1.5f);
}
/// The player's joystick, as the HUD shows it.
void ShowJoystick(bool on) {
    if (HUD* hud = level_hub::Hud()) ShowObjectOfHint(hud->joystickControl, on);
}
void ShowTray(bool on) {
    if (HUD* hud = level_hub::Hud()) hud->ToggleInventoryTrayCanvas(on);
}
void ResumePlayer() {
    if (PlayerController* player = level_hub::Player()) player->ResumePlayerMovementRotation();
}
TutorialsHandler* Tutorials() { return TutorialsHandler::instance.get(); }
bool TutorialIs(TutorialType type) {
    const TutorialsHandler* runner = Tutorials();
    return runner && runner->CurrentTutorialIs(type);
}
}  // namespace

void HintManager::ReplaceContextualHints(std::vector<ContextualHints> hints) { contexualHints = std::move(hints); }

void HintManager::Awake() { StartCoroutine(WatchBackKey()); }

void HintManager::OnDisable() {
    // A deactivated object drops its routines, so a reveal in progress ends here.
    revealing_ = false;
    ShowJoystick(true);
}

MediationHandler* HintManager::Ads() {
    if (!mediationHandler) mediationHandler = platform::FindObjectOfType<MediationHandler>(true);
    return mediationHandler.get();
}

std::optional<Hint> HintManager::GetHintToReveal() const {
    const int context = Constant::HintCount;
    if (context < 0 || context >= static_cast<int>(contexualHints.size())) return std::nullopt;
    const std::vector<Hint>& hints = contexualHints[static_cast<std::size_t>(context)].hints;
    if (hintIndex < 0 || hintIndex >= static_cast<int>(hints.size())) return std::nullopt;
    return hints[static_cast<std::size_t>(hintIndex)];
}

void HintManager::ShowHintPanel() {
    // Before anything is put away (the HUD hides the joystick after this): the close gives back
    // what the opening found.
    if (!hintPanel || !hintPanel->activeSelf()) {
        shown_.Drop();
        shown_.NoteMovementControls();
        shown_.NoteTrayCanvas();
        shown_.NoteFreedom(true);
    }
    Constant::LogDesignEvent("Gameplay:Tap:HintButton:" + LevelAndHint(hintIndex));
    UpdateStarsCount();
    if (TutorialsHandler* runner = Tutorials(); runner && IsHintAvailable()) {
        if (runner->CurrentTutorialIs(TutorialType::HINT_TUTORIAL)) {
            ShowObjectOfHint(freeStars, false);
            ShowObjectOfHint(buyStars, false);
        }
        runner->HintTutorialStartHandling();
    } else {
        if (revealHintBtn) ShowIfPresent(Child(&revealHintBtn->gameObject(), 0), false);
        ShowObjectOfHint(freeStars, true);
        ShowObjectOfHint(buyStars, true);
    }
    if (Constant::HintCount < Constant::InstructionsCount) {
        // The player has reached a later step: its hints replace the earlier ones.
        hintIndex = 0;
        Constant::HintCount = Constant::InstructionsCount;
        ResetSlots();
    }
    if (PlayerController* player = level_hub::Player()) player->StopPlayerMovementRotation();
    RefreshInstantButtons();
    RefreshRevealButton();
    ShowTray(false);
    ShowIfPresent(hintPanel, true);
}

void HintManager::HideHintPanel() {
    CancelInvoke("nextTut");
    if (oldHint && hintIndex > 0)
        if (HUD* hud = level_hub::Hud(); hud && hud->instructionManager)
            hud->instructionManager->ChangeInstructionText(oldHint->hint);
    GiveBackAndHide();
    // The reveal step hides every other control, the hint button and the close button among
    // them: a panel closed before the reveal (by the back key) would leave the player with
    // nothing to press, so its close ends the hint steps as the later steps' close does.
    if (TutorialIs(TutorialType::REVEAL_HINT_TUTORIAL) || TutorialIs(TutorialType::USE_HINT_TUTORIAL) ||
        TutorialIs(TutorialType::CLOSE_HINT_TUTORIAL))
        Tutorials()->CompleteCurrentTutorials();
}

void HintManager::ToggleContentFitter(bool on) {
    GameObject* content = myScrollRect ? Child(&myScrollRect->gameObject(), 0) : nullptr;
    if (auto* fitter = content ? content->GetComponent<platform::ContentSizeFitter>() : nullptr) fitter->SetEnabled(on);
}

void HintManager::ResetSlots() {
    ToggleContentFitter(false);
    for (const Ref<GameObject>& slot : hintSlots) {
        if (!slot) continue;
        slot->SetActive(false);
        if (GameObject* marker = Child(slot.get(), 2)) marker->SetActive(true);
    }
}

void HintManager::RefreshRevealButton() {
    hintToReveal = GetHintToReveal();
    if (!revealHintBtn) return;
    revealHintBtn->interactable = hintToReveal.has_value();
    if (!hintToReveal) ShowIfPresent(Child(&revealHintBtn->gameObject(), 0), false);
}

void HintManager::RefreshInstantButtons() {
    const InventoryList* catalog = InventoryList::instance.get();
    const InventoryItem* item =
        oldHint && oldHint->hasBuyOption && hintIndex != 0 && catalog ? catalog->GetItem(oldHint->itemToPurchase) : nullptr;
    if (!item) {
        // Without a catalog entry there is nothing to price or picture.
        ShowObjectOfHint(instantBuyBtn, false);
        ShowObjectOfHint(instantUseBtn, false);
        return;
    }
    if (itemThumbnail) itemThumbnail->sprite = item->itemTrayImage;
    if (costOfItemTOPurchase) costOfItemTOPurchase->text = std::to_string(item->price);
    if (PreferenceManager::GetItemCount(oldHint->itemToPurchase) <= 0) {
        ShowObjectOfHint(instantBuyBtn, true);
    } else {
        if (UseitemThumbnail) UseitemThumbnail->sprite = item->itemTrayImage;
        ShowObjectOfHint(instantBuyBtn, false);
        ShowObjectOfHint(instantUseBtn, true);
    }
}

void HintManager::RevealHint() {
    // A press while a reveal runs would write the same hint twice and skip the next one.
    if (revealing_ || !hintToReveal) return;
    Constant::LogDesignEvent("HintPopup:HintReveal:Tap:" + LevelAndHint(hintIndex));
    revealing_ = true;
    StartCoroutine(RevealRoutine());
}

Routine HintManager::RevealRoutine() {
    co_await WaitForSeconds{0};
    if (RevealHintSound) RevealHintSound->Play();
    ShowIfPresent(starsAnimation, true);
    co_await WaitForSeconds{0.8f};
    ShowIfPresent(starsAnimation, false);
    if (auto* blinking = platform::FindObjectOfType<HintBlinking>()) blinking->ResetHintBlinking();
    Constant::LogDesignEvent("HintPopup:HintReveal:Success_Free:" + LevelAndHint(hintIndex));

    int free = -1;
    for (int i = static_cast<int>(hintSlots.size()) - 1; i >= 1; --i)
        if (hintSlots[static_cast<std::size_t>(i)] && !hintSlots[static_cast<std::size_t>(i)]->activeSelf()) {
            free = i;
            break;
        }
    if (free >= 0) {
        const bool scrolls = free < 7;
        if (myScrollRect) myScrollRect->vertical = scrolls;
        if (scrolls) ToggleContentFitter(true);
        GameObject* slot = hintSlots[static_cast<std::size_t>(free)].get();
        if (GameObject* label = Child(slot, 0))
            if (auto* text = label->GetComponent<platform::Text>()) text->text = hintToReveal->hint;
        slot->SetActive(true);
    }
    oldHint = hintToReveal;
    ++hintIndex;
    revealing_ = false;
    Invoke("SizeFitter", 0.1f);
    RefreshInstantButtons();
    RefreshRevealButton();
    if (TutorialIs(TutorialType::REVEAL_HINT_TUTORIAL)) {
        TutorialsHandler* runner = Tutorials();
        runner->CompleteCurrentTutorial();
        runner->StartTutorial(TutorialType::USE_HINT_TUTORIAL);
        Invoke("nextTut", 6);
    }
}

void HintManager::SizeFitter() {
    if (myScrollRect) myScrollRect->SetVerticalNormalizedPosition(1);
}

void HintManager::nextTut() {
    if (!gameObject().activeInHierarchy()) return;
    if (TutorialsHandler* runner = Tutorials()) {
        runner->CompleteCurrentTutorial();
        runner->StartTutorial(TutorialType::CLOSE_HINT_TUTORIAL);
    }
}

void HintManager::LeavePanel() { GiveBackAndHide(); }

void HintManager::GiveBackAndHide() {
    // Unlike a close that shows the joystick and the tray and frees the pupil whatever was
    // there, the panel gives back what it found: opened over the stock tray or in a tutorial
    // step that had put the joystick away, it leaves the pupil as they held him. The level runs
    // under the panel, so only what the panel itself put away is given back. A closed panel
    // gives nothing back: the level's fail closes it whether it is open or not, and a pupil
    // caught and failed would walk off under the fail screen.
    const bool open = hintPanel && hintPanel->activeSelf();
    if (open && shown_.taken()) {
        shown_.GiveBack();
    } else if (open) {
        ShowJoystick(true);
        ResumePlayer();
        ShowTray(true);
    }
    shown_.Drop();
    ShowIfPresent(hintPanel, false);
}

void HintManager::BuyInstantItem() {
    if (!oldHint) return;
    const ItemName itemName = oldHint->itemToPurchase;
    const InventoryList* catalog = InventoryList::instance.get();
    const InventoryItem* item = catalog ? catalog->GetItem(itemName) : nullptr;
    if (!item) return;
    const int price = item->price;
    if (PreferenceManager::currentBalance < price) {
        if (StoreMenu* store = StoreMenu::Instance.get()) store->SpawnCoinsMenu();
        return;
    }
    InventoryManager* inventory = level_hub::Inventory();
    if (!inventory || inventory->IsInventoryFull()) return;
    // Coins are taken only for an item that really went into the hands.
    if (!inventory->GetItemFromStock(itemName)) return;
    PreferenceManager::AddToCurrentBalance(-price);
    Constant::LogResourceEvent(ResourceFlow::Sink, "金币", static_cast<float>(price), Constant::InventoryItem,
                               platform::EnumName(itemName));
    if (oldHint->contextIndex > 0) MoveToInstruction(oldHint->contextIndex);
    Constant::LogDesignEvent("HintPopup:HintReveal:ItemPurchased:" + platform::EnumName(itemName) + ":" +
                             LevelAndHint(hintIndex));
    ShowObjectOfHint(instantBuyBtn, false);
    LeavePanel();
}

void HintManager::UseInstantItem() {
    if (!oldHint) return;
    if (InventoryManager* inventory = level_hub::Inventory()) inventory->GetItemFromStock(oldHint->itemToPurchase);
    ShowObjectOfHint(instantUseBtn, false);
    LeavePanel();
}

void HintManager::GetFreeStars() {
    Constant::LogDesignEvent("HintPopup:FreeStar:Tap");
    MediationHandler* ads = Ads();
    if (ads && ads->IsRewardedAdReady()) {
        Constant::LogDesignEvent("HintPopup:FreeStar:DisplayRad");
        ads->ShowRewardedVideo([self = Ref<HintManager>(this)] {
            // Earned as the video pays, even with the level gone under it.
            if (self) self->RewardAfterRad();
            else PayFreeStar();
        });
        return;
    }
    Constant::LogDesignEvent("HintPopup:FreeStar:rAdNotLoaded");
    Constant::LogDesignEvent("HintPopup:FreeStar:rAdLoad");
    if (ads) ads->LoadRewardedVideo();
    ShowToast("Rewarded video is not loaded.");
}

void HintManager::PayFreeStar() {
    PreferenceManager::CurrentStarsBalance(
        stored_counts::Add(PreferenceManager::CurrentStarsBalance(), 1, "CURRENTSTARSBALANCE"));
    Constant::LogResourceEvent(ResourceFlow::Source, Constant::Currency_Star, 1, Constant::RewardedVid,
                               Constant::RewardedVid);
    Constant::LogDesignEvent("HintPopup:FreeStar:rAdDisplayed");
    Constant::LogDesignEvent("HintPopup:FreeStar:1StarRecieved");
}

void HintManager::RewardAfterRad() {
    if (MediationHandler* ads = Ads(); ads && !ads->IsRewardedAdReady()) ads->LoadRewardedVideo();
    PayFreeStar();
    ShowToast("1 星星已经奖励给你了.");
    UpdateStarsCount();
}

void HintManager::BuyStars() {
    Constant::LogDesignEvent("HintPopup:Tap:BuyStars");
    if (StoreMenu* store = StoreMenu::Instance.get()) store->ShowStoreMenu(MenuTab::STARS_MENU);
}

void HintManager::UpdateStarsCount() {
    if (HUD* hud = level_hub::Hud()) hud->UpdateStarsText();
    if (totalStarsCount) totalStarsCount->text = std::to_string(PreferenceManager::CurrentStarsBalance());
}

Routine HintManager::WatchBackKey() {
    for (;;) {
        co_await EndOfFrame{};
        if (!Input::GetKeyDown(KeyCode::Escape) || !hintPanel || !hintPanel->activeSelf()) continue;
        if (StoreMenu* store = StoreMenu::Instance.get(); store && store->storeTabsMenu && store->storeTabsMenu->activeSelf())
            continue;
        if (!Input::ConsumeKeyDown(KeyCode::Escape)) continue;
        if (TutorialsHandler* runner = Tutorials(); runner && !runner->CurrentTutorialIs(TutorialType::NONE))
            co_await NextFrame{};
        HideHintPanel();
    }
}
