#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "teaser/TeaserStockRecords.h"

/// The teaser scene's working copy of the stored prop stock ("TeaserProgress"): the counts and
/// prices by stock index (0 egg ... 12 revolving chair) and the names by tray index (0 chalk,
/// 1 paper, then the stock props). Counts never limit play; a use takes one off and stores it.
class TeaserInventoryManager : public Behaviour {
    PL_COMPONENT(TeaserInventoryManager, Behaviour)

    /// Counts by stock index. A count may fall below zero.
    inline static std::vector<int> itemQuantities;
    /// Prices by stock index; nothing in the teaser scene reads them.
    inline static std::vector<int> itemPrices;
    /// "Chalk", "Paper", then each record's name in stock order.
    std::vector<std::string> itemNames;

    /// Props whose counts the stored list keeps (the stock indexes 0 to 12).
    static constexpr int kStockCount = 13;

    /// Fresh lists, then the stored stock read into them.
    void Start() override;
    void FetchQuantitiesFromJson();
    /// The stored list; nothing when it is empty or unreadable.
    std::optional<std::vector<ObjectInfo>> GetDataFromJson() const;
    /// Writes the working counts into the stored records; every other field stays as stored.
    void FillQuantitiesInJson();
    /// The name at a tray index; empty past the end.
    std::string GetItemName(int index) const;

    /// One use of the counted prop at `stockIndex`: one off its count, the tray refreshed, the
    /// counts stored, in that order.
    static void UseProp(int stockIndex);

    /// Back to what a fresh application start has.
    static void ResetStatics();
};
