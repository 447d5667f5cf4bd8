/*
 * Runs the wait between choosing a level and playing it. Enabling the screen fills the balances
 * and item slots; unless it is fake, it also starts two coroutines, one typing the objective and
 * one driving the bar. The bar starts the scene load on its way, then hands over to a poll that
 * reveals Continue once the gameplay scene is active. Pressing Continue resumes the level and
 * destroys the screen. Everything timed here uses unscaled time, because the time scale is set to
 * 0 while the screen is still up.
 */
#include "game_core/loading/LoadingScreen.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/level/LevelEntry.h"
#include "game_core/level/LevelRecommendedItems.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/state/UtilityMethods.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "menus/MenuHeadeHandler.h"
#include "menus/StoreMenu.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/inventory/InventoryList.h"

PL_REGISTER(LoadingScreen)

namespace {
void PlayLoadingScreenClick() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
}
// Gives null for an index outside the list as well as for an empty reference, so the slot lists
// may differ in length and callers need a single check.
template <typename T>
T* SlotAt(const std::vector<Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}
}  // namespace

void LoadingScreen::Awake() {
    if (PercentageProgress) progressText = PercentageProgress->GetComponent<platform::Text>();
    // The real screen stays on top while the gameplay scene replaces the loading scene.
    if (!isFake) platform::DontDestroyOnLoad(&gameObject());
    headerStrip = GetComponentInChildren<MenuHeadeHandler>();
}

void LoadingScreen::OnEnable() {
    if (GameManager::Instance) {
        if (HUD* hud = level_hub::Hud()) hud->ToggleInventoryTrayCanvas(false);
    }
    if (Pranklore_5::TutorialsHandler* tutorials = Pranklore_5::TutorialsHandler::instance.get())
        ShowIfPresent(tutorials->tutorialsHUD, false);
    if (CoinsCount) CoinsCount->text = std::to_string(PreferenceManager::currentBalance);
    if (StarsCount) StarsCount->text = std::to_string(PreferenceManager::CurrentStarsBalance());

    // Guarantees the fixed indices 0 to 3 used below; a longer list keeps its extra entries.
    if (itemsToBuy.size() < 4) itemsToBuy.resize(4, ItemName::NONE);
    // Energy is unlimited: the first slot never offers anything.
    itemsToBuy[0] = ItemName::NONE;
    // The slots are filled one after another because each search skips items already in
    // itemsToBuy. Starting from empty slots, if slots 2 and 3 both list A then B and neither is in
    // stock, slot 2 takes A and slot 3 takes B.
    itemsToBuy[1] = GetRecommendedItem(itemsforSlot2);
    itemsToBuy[2] = GetRecommendedItem(itemsforSlot3);
    itemsToBuy[3] = GetRecommendedItem(itemsforSlot4);
    AlterImages();

    if (!isFake) {
        const std::vector<std::string>* objectives = Constant::Levels::ObjectivesOfEpisode(Constant::currentEpisode);
        // Levels count from 1 and the objectives from 0, so level 1 reads entry 0. A level outside
        // the list types nothing, but the bar still runs.
        const int index = Constant::CurrLevel - 1;
        // Typed on unscaled time like the bar: the level freezes the game as soon as its scene
        // is active, before the whole objective would stand on scaled time.
        if (objectives && index >= 0 && index < static_cast<int>(objectives->size()))
            StartCoroutine(Pranklore_5::UtilityMethods::TypeProceduralTextRealtime(
                objectiveText, (*objectives)[static_cast<std::size_t>(index)], typingDuration));
        StartCoroutine(IncreaseProgress());
    }

    // An index without a matching sprite leaves the panel's present picture in place.
    const int character = PreferenceManager::CurrentCharacterIndex();
    if (objectivePanelImg && character >= 0 && character < static_cast<int>(objectivePanelSprites.size()))
        objectivePanelImg->sprite = objectivePanelSprites[static_cast<std::size_t>(character)];
}

ItemName LoadingScreen::GetRecommendedItem(const std::vector<ItemName>& items) const {
    auto offered = [this](ItemName item) {
        return std::find(itemsToBuy.begin(), itemsToBuy.end(), item) != itemsToBuy.end();
    };
    auto firstOnOffer = [&](const std::vector<ItemName>& candidates) {
        for (ItemName item : candidates)
            if (!PreferenceManager::HasItemInStock(item) && !offered(item)) return item;
        return ItemName::NONE;
    };
    if (!items.empty()) {
        // This return comes before the stock and duplicate checks, so a leading energy drink is
        // offered even when it is owned.
        if (items.front() == ItemName::ENERGY_DRINK) return ItemName::ENERGY_DRINK;
        // A list whose candidates are all ruled out gives NONE; the level's recommendations are
        // used only when the list itself is empty.
        return firstOnOffer(items);
    }
    // Each link may be missing: without a catalog, a table or an entry for this level, the slot
    // stays empty.
    const InventoryList* catalog = InventoryList::instance.get();
    const LevelRecommendedItems* table = catalog ? catalog->levelRecommendations.get() : nullptr;
    const LevelWithRecommendations* level = table ? table->LastFor(Constant::CurrLevel, Constant::currentEpisode) : nullptr;
    return level ? firstOnOffer(level->levelRecommendedItems) : ItemName::NONE;
}

void LoadingScreen::AlterImages() {
    const InventoryList* catalog = InventoryList::instance.get();
    // The number of slot images sets how many slots are handled, so a button beyond the last image
    // is not touched. An image without an item entry counts as an empty slot.
    for (int i = 0; i < static_cast<int>(slotImages.size()); ++i) {
        const ItemName item = i < static_cast<int>(itemsToBuy.size()) ? itemsToBuy[static_cast<std::size_t>(i)] : ItemName::NONE;
        if (item == ItemName::NONE) {
            if (GameObject* button = SlotAt(buyButtons, i)) button->SetActive(false);
            continue;
        }
        const InventoryItem* entry = catalog ? catalog->GetItem(item) : nullptr;
        if (!entry) continue;  // the slot keeps its authored look
        if (platform::Image* image = SlotAt(slotImages, i)) image->sprite = catalog->GetItemImage(item);
        if (platform::Text* price = SlotAt(priceTexts, i)) price->text = std::to_string(entry->price);
    }
}

void LoadingScreen::BuyBtnEvent(int i) {
    PlayLoadingScreenClick();
    if (i < 0 || i >= static_cast<int>(itemsToBuy.size())) return;
    const ItemName item = itemsToBuy[static_cast<std::size_t>(i)];
    StoreMenu* store = StoreMenu::Instance.get();
    if (!store) {
        platform::Log::Warning("LoadingScreen: no store panel to buy " + platform::EnumName(item) + " through");
        return;
    }
    bool success = false;
    // Success starts as false, so a purchase counts only when the store sets it; otherwise the
    // button stays for another try.
    store->PurchaseItemForStock(item, success);
    if (!success) {
        Constant::LogDesignEvent("ObjectiveScreen:NotEnoughCoins:" + platform::EnumName(item));
        return;
    }
    Constant::LogDesignEvent("ObjectiveScreen:ItemPurchase:" + platform::EnumName(item));
    if (GameObject* button = SlotAt(buyButtons, i)) button->SetActive(false);
    if (headerStrip) headerStrip->UpdateHeaderStats();
    // Runs after the bought slot's button is hidden, so that button no longer counts. With three
    // buttons showing, the first two purchases keep the panel and the third hides it.
    const bool anyLeft = std::any_of(buyButtons.begin(), buyButtons.end(),
                                     [](const Ref<GameObject>& b) { return b && b->activeSelf(); });
    ShowIfPresent(recommendedItemsPanel, anyLeft);
}

void LoadingScreen::LoadGamePlayScene() {
    asyncOperation = SceneManager::LoadSceneAsync(Constant::SCENE::GAME_PLAYEpisode4);
    if (!asyncOperation) return;
    // The level freezes the moment its scene is active, before any of its components start:
    // its delayed steps (traps and locks after 1.5 s) then wait for Continue, which counts this
    // play first. Waiting for the bar to end would let a fast load run the level meanwhile.
    Ref<LoadingScreen> self(this);
    // Captures a reference that is tested when the load completes, since the screen may be gone by
    // then and a plain pointer would dangle.
    asyncOperation->completed = [self] {
        if (self) Time::SetTimeScale(0);
    };
}

void LoadingScreen::ShowProgress() {
    if (progressText) progressText->text = std::to_string(percentage) + "%";
}

// The bar and the poll wait on unscaled time: the level freezes the time scale as soon as its
// scene is active, while the bar still has its last steps to go.
Routine LoadingScreen::IncreaseProgress() {
    // From 0 the bar needs 100 steps of at least 0.05 s, about 5 s in all, and the load begins
    // after about 4 s.
    while (percentage < 100) {
        co_await WaitForSecondsRealtime{0.05f};
        ++percentage;
        ShowProgress();
        // The count rises by one, so it equals 80 once and the load starts once. A starting
        // percentage of 80 or more would pass this test by and never load the scene.
        if (percentage == 80 && !isFake) LoadGamePlayScene();
    }
    StartCoroutine(CheckGamePlayLoaded());
}

Routine LoadingScreen::CheckGamePlayLoaded() {
    // Polls every half second with no time limit, so Continue stays hidden for as long as the
    // expected scene is not the active one.
    for (;;) {
        co_await WaitForSecondsRealtime{0.5f};
        if (SceneManager::GetActiveSceneName() == Constant::SCENE::GAME_PLAY) break;
    }
    ShowIfPresent(ProgressBoundary, false);
    ShowIfPresent(PercentageProgress, false);
    ShowIfPresent(Continue, true);
    // Holds the level at 0 until Continue is pressed, whatever the time scale is at this moment.
    Time::SetTimeScale(0);
}

void LoadingScreen::OnContinuePressed() {
    PlayLoadingScreenClick();
    Constant::LogDesignEvent("ObjectiveScreen:PlayTap");
    LevelEntry::CountPlayAndResume(world());
    // The real screen was marked to survive scene changes, so it has to be removed explicitly.
    // This comes last, after the object's world has been used for the resume.
    platform::Destroy(&gameObject());
}

void LoadingScreen::Pulse(float scale) {
    if (!Continue) return;
    // Ignoring the time scale is essential: Continue appears while the scale is 0, and a scaled
    // tween would stand still.
    platform::Tween::ScaleTo(Continue->transform(), {scale, scale, scale}, 1.0f)
        .SetLoops(-1, platform::LoopMode::Restart)
        .SetIgnoreTimeScale();
}

void LoadingScreen::AnimateScale() {
    EnabledFirstTime = true;
    Pulse(1.2f);
}

void LoadingScreen::ResetScale() {
    platform::Log::Debug("ResetScale Called out");
    Pulse(1.0f);
}
