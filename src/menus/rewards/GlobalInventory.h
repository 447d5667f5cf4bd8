#pragma once

#include <vector>

#include "menus/rewards/RewardRecords.h"
#include "platform/ComponentBase.h"
#include "teaser/TeaserStockRecords.h"

/// Hands won prizes to their stores: coins, stun charges and the teaser prop stock.
class GlobalInventory : public Behaviour {
    PL_COMPONENT(GlobalInventory, Behaviour)
    PL_FIELDS(Objects)

    /// The authored default teaser stock; at run time the working copy of the stored list.
    std::vector<ObjectInfo> Objects;

    /// Adds the prize to the player and shows it; `sourceName` is the analytics source ("DailyGifts",
    /// "FortuneWheel").
    void MergeRewardInInventory(const RewardItem& rewardItem, std::string_view sourceName);
    /// Adds the prize to the player's stores now, leaving the coin counts on screen as they were
    /// until `ShowMergedReward`: a prize revealed by an animation is stored before it plays.
    void StoreRewardInInventory(const RewardItem& rewardItem, std::string_view sourceName);
    /// Shows the stored balances a prize of this kind changed.
    void ShowMergedReward(const RewardItem& rewardItem);
    /// The stored "TeaserProgress" list; nothing when it is empty or unreadable.
    std::optional<std::vector<ObjectInfo>> GetDataFromJson() const;

    void Awake() override;
    /// Stores the authored list when nothing is stored yet.
    void Start() override;

private:
    void MergeIntoTeaserStock(const RewardItem& rewardItem);
    /// In the teaser scene: the merged counts into its working counts and its tray labels.
    void ShowMergedTeaserCounts();
    std::vector<ObjectInfo> authored_;
};
