#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"
#include "player/items/ItemKinds.h"

class MenuHeadeHandler;
namespace platform {
class AsyncOperation;
class Image;
class Text;
}  // namespace platform

/// The objective screen between the menu and a level: types the level's objective, offers up
/// to three recommended items for coins, runs the progress bar and loads the gameplay scene
/// behind it. The level stands frozen behind Continue from the moment its scene is active;
/// Continue counts the play and hands the level over. With `isFake` it is an objective screen
/// inside the gameplay scene: balances and items only, no typing, progress or load.
class LoadingScreen : public Behaviour {
    PL_COMPONENT(LoadingScreen, Behaviour)
    PL_FIELDS(objectivePanelImg, objectivePanelSprites, isFake, itemsforSlot1, itemsforSlot2, itemsforSlot3,
              itemsforSlot4, recommendedItemsPanel, itemsToBuy, slotImages, priceTexts, buyButtons, objectiveText,
              typingDuration, PercentageProgress, ProgressBoundary, percentage, Continue, CoinsCount, StarsCount,
              progressText, headerStrip, EnabledFirstTime)
    PL_METHODS(BuyBtnEvent, OnContinuePressed, AnimateScale, ResetScale, LoadGamePlayScene)

    /// The objective panel shows the chosen character: sprite 0 the boy, 1 the girl.
    Ref<platform::Image> objectivePanelImg;
    std::vector<platform::Sprite> objectivePanelSprites;
    bool isFake = false;
    /// Candidates of the four slots. Energy is unlimited, so the first slot stays empty and
    /// `itemsforSlot1` is not read.
    std::vector<ItemName> itemsforSlot1, itemsforSlot2, itemsforSlot3, itemsforSlot4;
    Ref<GameObject> recommendedItemsPanel;
    /// The item offered in each slot, NONE for an empty one; refilled each time it is enabled.
    std::vector<ItemName> itemsToBuy{ItemName::NONE, ItemName::NONE, ItemName::NONE, ItemName::NONE};
    std::vector<Ref<platform::Image>> slotImages;
    std::vector<Ref<platform::Text>> priceTexts;
    std::vector<Ref<GameObject>> buyButtons;
    Ref<platform::Text> objectiveText;
    /// Seconds that typing the whole objective takes. [Limit: > 0]
    float typingDuration = 4.0f;
    /// The object of the percentage text, and the bar.
    Ref<GameObject> PercentageProgress, ProgressBoundary;
    /// The progress shown, 0 to 100.
    int percentage = 0;
    Ref<GameObject> Continue;
    Ref<platform::Text> CoinsCount, StarsCount;
    /// The background load of the gameplay scene, from 80 %.
    std::shared_ptr<platform::AsyncOperation> asyncOperation;
    /// The text of `PercentageProgress`, found when the screen is created.
    Ref<platform::Text> progressText;
    /// The balance header among the screen's children, found when the screen is created.
    Ref<MenuHeadeHandler> headerStrip;
    /// Set by AnimateScale; nothing reads it.
    bool EnabledFirstTime = false;

    /// Buys one unit of the item of slot `i`.
    void BuyBtnEvent(int i);
    /// Counts the play of the level and hands it over.
    void OnContinuePressed();
    /// Pulses the Continue button towards 1.2, on unscaled time.
    void AnimateScale();
    /// The same pulse towards 1.
    void ResetScale();
    /// Starts loading the gameplay scene in the background.
    void LoadGamePlayScene();

    /// The slot's offer: the first candidate not in stock and not offered yet (the energy
    /// drink whenever the list begins with it); an empty list takes the level's recommendations.
    ItemName GetRecommendedItem(const std::vector<ItemName>& items) const;
    /// Shows each slot's item picture and price, or hides the buy button of an empty slot.
    void AlterImages();

    void Awake() override;
    void OnEnable() override;

private:
    Routine IncreaseProgress();
    Routine CheckGamePlayLoaded();
    void ShowProgress();
    void Pulse(float scale);
};
