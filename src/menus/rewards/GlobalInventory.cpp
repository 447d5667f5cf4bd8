/*
 * Routes a prize by its kind: coins and stun charges go to their own stored counters, and the
 * other kinds go into a teaser stock kept as one JSON text. Storing and showing are separate
 * steps, and MergeRewardInInventory runs both in that order. A change to the teaser stock reads
 * the whole list, adds to it and writes it back, with Objects as the working copy and authored_ as
 * the list held when the component awoke.
 */
#include "menus/rewards/GlobalInventory.h"

#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/state/StoredCounts.h"
#include "menus/MainMenu.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Text.h"
#include "teaser/TeaserInventoryManager.h"
#include "teaser/TeaserModeUIController.h"
#include "teaser/TeaserStoreManager.h"

PL_REGISTER(GlobalInventory)

void GlobalInventory::Awake() { authored_ = Objects; }

void GlobalInventory::Start() {
    // Seeds the store only while it is empty, so progress from an earlier session is not
    // overwritten by the authored list.
    if (PreferenceManager::GetTeaserPropsProgress().empty())
        PreferenceManager::SetTeaserPropsProgress(TeaserStockToJson(authored_));
}

// Empty and unreadable text both give nullopt, but only unreadable text logs an error.
// MergeIntoTeaserStock tests for empty text first, so that a nullopt there means the data is
// damaged.
std::optional<std::vector<ObjectInfo>> GlobalInventory::GetDataFromJson() const {
    const std::string text = PreferenceManager::GetTeaserPropsProgress();
    if (text.empty()) return std::nullopt;
    std::string why;
    auto stock = TeaserStockFromJson(text, &why);
    if (!stock) platform::Log::Error("GlobalInventory: the stored \"TeaserProgress\" is unreadable (" + why + ")");
    return stock;
}

void GlobalInventory::MergeRewardInInventory(const RewardItem& rewardItem, std::string_view sourceName) {
    StoreRewardInInventory(rewardItem, sourceName);
    ShowMergedReward(rewardItem);
}

void GlobalInventory::StoreRewardInInventory(const RewardItem& rewardItem, std::string_view sourceName) {
    switch (rewardItem.name) {
    case RewardItemNames::Coin:
        Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, "金币",
                                   static_cast<float>(rewardItem.rewardQuantity), sourceName, sourceName);
        PreferenceManager::AddToCurrentBalance(rewardItem.rewardQuantity);
        return;
    case RewardItemNames::Stungun:
        PreferenceManager::AddToStunCounter(rewardItem.rewardQuantity);
        return;
    default:
        // A new prize kind without its own case lands here and is looked up by name in the teaser
        // stock.
        MergeIntoTeaserStock(rewardItem);
        return;
    }
}

void GlobalInventory::ShowMergedReward(const RewardItem& rewardItem) {
    // Stun charges show nowhere here, and the teaser tray follows its stock as it is stored.
    if (rewardItem.name != RewardItemNames::Coin) return;
    const std::string& scene = SceneManager::GetActiveSceneName();
    if (scene == "Menu") {
        // The balance is already stored by now; this only redraws it, and a scene without the
        // controller is left alone.
        if (MainMenu* menu = platform::World::Current().FindObjectOfType<MainMenu>()) menu->updateCoinsValue();
    } else if (scene == Constant::SCENE::GAMEPLAY_TEASERMODE) {
        if (TeaserStoreManager* store = TeaserStoreManager::OfScene()) store->UpdateCoinsValue();
    }
}

void GlobalInventory::MergeIntoTeaserStock(const RewardItem& rewardItem) {
    const std::string kind = platform::EnumName(rewardItem.name);
    if (PreferenceManager::GetTeaserPropsProgress().empty()) {
        // Nothing stored yet (no inventory has started): the authored stock is the starting point.
        Objects = authored_;
    } else if (auto stored = GetDataFromJson()) {
        Objects = std::move(*stored);
    } else {
        // Writing now would replace the player's whole stock with one prize; keep it for repair.
        platform::Log::Error("GlobalInventory: " + std::to_string(rewardItem.rewardQuantity) + " " + kind +
                             " not added; the stored teaser stock is kept as it is");
        return;
    }
    // Entries are matched by the enum's name, so an entry's Name must be spelled exactly like its
    // RewardItemNames value. The old quantity is brought into range before the addition, and the
    // sum is held between -kTeaserStockLimit and kTeaserStockLimit.
    for (ObjectInfo& o : Objects)
        if (o.Name == kind)
            o.quantity = stored_counts::Add(InTeaserStockRange(o.quantity), rewardItem.rewardQuantity, "TeaserProgress",
                                            -kTeaserStockLimit, kTeaserStockLimit);
    PreferenceManager::SetTeaserPropsProgress(TeaserStockToJson(Objects));
    if (SceneManager::GetActiveSceneName() == Constant::SCENE::GAMEPLAY_TEASERMODE) ShowMergedTeaserCounts();
}

void GlobalInventory::ShowMergedTeaserCounts() {
    // Read back, so the tray shows what was stored; the scene's working counts follow, so the
    // next use of a prop keeps the prize.
    if (auto stored = GetDataFromJson()) Objects = std::move(*stored);
    auto* controller = world().FindObjectOfType<TeaserModeUIController>();
    if (!controller) return;
    std::vector<int>& counts = TeaserInventoryManager::itemQuantities;
    // Labels, working counts and stock entries are paired by position, so the three lists must
    // keep the same order. The loop ends at the shorter of labels and stock, and a missing label
    // or count is passed over.
    for (std::size_t i = 0; i < controller->Quantity.size() && i < Objects.size(); ++i) {
        if (i < counts.size()) counts[i] = InTeaserStockRange(Objects[i].quantity);
        if (platform::Text* label = controller->Quantity[i].get()) label->text = std::to_string(Objects[i].quantity);
    }
}
