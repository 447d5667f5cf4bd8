/*
 * Loads the stored stock into parallel lists at start, takes each use off the count in memory, and
 * writes the counts back into the stored records. Counts and prices are static while names belong
 * to the component, and the names run two entries ahead because of chalk and paper. Saving rereads
 * the stored list and replaces only its quantities, so the lists must be filled before a use is
 * counted.
 */
#include "teaser/TeaserInventoryManager.h"

#include "game_core/state/Logger.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/state/StoredCounts.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teaser/TeaserModeUIController.h"

PL_REGISTER(TeaserInventoryManager)

void TeaserInventoryManager::Start() {
    // The static lists outlive the component; without clearing, a second start would append its
    // stock behind the old one.
    itemQuantities.clear();
    itemPrices.clear();
    itemNames.clear();
    FetchQuantitiesFromJson();
}

std::optional<std::vector<ObjectInfo>> TeaserInventoryManager::GetDataFromJson() const {
    const std::string text = PreferenceManager::GetTeaserPropsProgress();
    if (text.empty()) return std::nullopt;
    std::string why;
    auto stock = TeaserStockFromJson(text, &why);
    if (!stock) platform::Log::Error("TeaserInventoryManager: the stored \"TeaserProgress\" is unreadable (" + why + ")");
    return stock;
}

void TeaserInventoryManager::FetchQuantitiesFromJson() {
    // A missing or unreadable list becomes an empty one, and the padding below then supplies all
    // 13 slots.
    const std::vector<ObjectInfo> stock = GetDataFromJson().value_or(std::vector<ObjectInfo>{});
    Logger::Log(std::to_string(stock.size()));
    // These two have no count, so stock index 0 has its name at tray index 2.
    itemNames.push_back("Chalk");
    itemNames.push_back("Paper");
    for (const ObjectInfo& o : stock) {
        itemQuantities.push_back(InTeaserStockRange(o.quantity));
        itemPrices.push_back(o.price);
        itemNames.push_back(o.Name);
    }
    // The props address their counts by position: a short or missing list still gives each a
    // slot, which is kept in play but has no record to be stored in.
    if (stock.size() < static_cast<std::size_t>(kStockCount)) {
        platform::Log::Error("TeaserInventoryManager: the stored stock holds " + std::to_string(stock.size()) +
                             " of " + std::to_string(kStockCount) + " props; the others count from 0 unstored");
        // With 10 records, three passes add slots 10 to 12; prices and names grow too, which keeps
        // the lists aligned.
        while (itemQuantities.size() < static_cast<std::size_t>(kStockCount)) {
            itemQuantities.push_back(0);
            itemPrices.push_back(0);
            itemNames.emplace_back();
        }
    }
    Logger::Log("Item Count" + std::to_string(itemNames.size()));
}

void TeaserInventoryManager::FillQuantitiesInJson() {
    std::optional<std::vector<ObjectInfo>> stock = GetDataFromJson();
    if (!stock) {
        // Writing a list made from nothing would lose the stored one.
        platform::Log::Error("TeaserInventoryManager: the counts are not stored; no readable stock list is stored");
        return;
    }
    // Padded slots are left out: 10 records and 13 counts give 10 writes.
    const std::size_t n = std::min(stock->size(), itemQuantities.size());
    for (std::size_t i = 0; i < n; ++i) (*stock)[i].quantity = itemQuantities[i];
    const std::string text = TeaserStockToJson(*stock);
    Logger::Log("String: " + text);
    PreferenceManager::SetTeaserPropsProgress(text);
}

std::string TeaserInventoryManager::GetItemName(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= itemNames.size()) return "";
    return itemNames[static_cast<std::size_t>(index)];
}

void TeaserInventoryManager::UseProp(int stockIndex) {
    if (stockIndex < 0 || static_cast<std::size_t>(stockIndex) >= itemQuantities.size()) {
        platform::Log::Error("TeaserInventoryManager: no stock index " + std::to_string(stockIndex));
        return;
    }
    // A count may fall below 0 (no count limits the player), but never wraps.
    int& count = itemQuantities[static_cast<std::size_t>(stockIndex)];
    count = stored_counts::Add(count, -1, "TeaserProgress", -kTeaserStockLimit, kTeaserStockLimit);
    auto& world = platform::World::Current();
    if (auto* controller = world.FindObjectOfType<TeaserModeUIController>()) controller->FillQuantities();
    // The count is static and already lowered here; without a component in the scene it is just
    // not stored.
    if (auto* inventory = world.FindObjectOfType<TeaserInventoryManager>()) inventory->FillQuantitiesInJson();
}

void TeaserInventoryManager::ResetStatics() {
    // The names are not static, and Start rebuilds them.
    itemQuantities.clear();
    itemPrices.clear();
}
