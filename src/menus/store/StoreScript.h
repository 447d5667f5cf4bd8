#pragma once

#include <vector>

#include "menus/store/StorePackRecords.h"
#include "platform/ComponentBase.h"
#include "player/energy/EnergyEvents.h"

namespace platform {
class Text;
}  // namespace platform

/// The older coin store of stun-gun and stealth charge packs, and its free coins for a
/// rewarded video. The menu refreshes its balances through `onStorePurchase`.
class StoreScript : public Behaviour {
    PL_COMPONENT(StoreScript, Behaviour)
    PL_FIELDS(rewardedAdbtn, store, RequiredValue, balance, VGPPacks, BuyCoinsPanel, stunGunText)
    PL_METHODS(CloseStorePanel, OnStoreButtonPressed, watchRewardedVideo, RewardUser)

    /// 1 once a store panel was closed.
    inline static int closeValue = 0;

    /// The free-coins button (authored; the store does not switch it).
    Ref<GameObject> rewardedAdbtn;
    /// The object tagged "Store", found when the store starts; closing destroys it. The menu's
    /// popup carries no such tag: its close only hides it, so it opens again on the same visit.
    Ref<GameObject> store;
    /// The price of the last pack asked for.
    int RequiredValue = 0;
    /// The coin balance that pack would leave.
    int balance = 0;
    /// Runs after every purchase and every free-coins reward.
    BasicCallBack onStorePurchase;
    /// The packs, by the index the pack buttons pass.
    std::vector<StorePack> VGPPacks;
    /// Shown instead of the store when a pack costs more than the balance.
    Ref<GameObject> BuyCoinsPanel;
    /// Shows the stun-gun charges.
    Ref<platform::Text> stunGunText;

    /// Restores the time scale, removes the store's panel and notes the close.
    void CloseStorePanel();
    /// Buys pack `pType` when the balance covers it, else shows `BuyCoinsPanel`. An index with
    /// no pack, or a pack priced below 0, buys nothing.
    void OnStoreButtonPressed(int pType);
    /// Shows a rewarded video that pays `RewardUser`.
    void watchRewardedVideo();
    /// 50 coins for the watched video.
    void RewardUser();

    void Start() override;

private:
    void ShowStunCount();
    bool purchaseUnderWay_ = false;
};
