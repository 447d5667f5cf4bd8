/*
 * Sells charge packs for coins and pays coins for rewarded videos. A purchase passes the guard,
 * the index check and the value check before the balance is compared, so a refused one changes no
 * stored count. Purchases and video rewards both end in onStorePurchase, through which listeners
 * learn that the stored balances have changed.
 */
#include "menus/store/StoreScript.h"

#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/state/StoredCounts.h"
#include "menus/MainMenu.h"
#include "menus/store/PurchaseGuard.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Text.h"
#include "services/MediationHandler.h"

PL_REGISTER(StoreScript)

void StoreScript::Start() {
    store = world().FindWithTag(Constant::TAG::STORE);
    ShowStunCount();
}

void StoreScript::ShowStunCount() {
    if (stunGunText) stunGunText->text = std::to_string(PreferenceManager::GetStunCounter());
}

void StoreScript::CloseStorePanel() {
    // Time scale is global and outlives the panel, so it is set back to 1 even when no store
    // object was found.
    Time::SetTimeScale(1);
    if (store) world().Destroy(store.get());
    closeValue = 1;
}

void StoreScript::OnStoreButtonPressed(int pType) {
    // The guard must live until the function ends: its destructor clears the flag on every return
    // path, and a refused guard leaves the flag to the purchase that set it.
    const PurchaseGuard guard(purchaseUnderWay_);
    if (guard.refused()) {
        platform::Log::Warning("StoreScript: pack " + std::to_string(pType) +
                               " asked for while another purchase is under way; not charged");
        return;
    }
    if (pType < 0 || pType >= static_cast<int>(VGPPacks.size())) {
        platform::Log::Warning("StoreScript: no pack " + std::to_string(pType) + " (the store has " +
                               std::to_string(VGPPacks.size()) + ")");
        return;
    }
    const StorePack pack = VGPPacks[static_cast<std::size_t>(pType)];
    // A negative price would add coins to the balance and negative charges would take some away,
    // so the whole pack is refused.
    if (pack.Price < 0 || pack.Stungun < 0 || pack.Stealth < 0) {
        platform::Log::Error("StoreScript: pack " + std::to_string(pType) + " has a value below 0; not sold");
        return;
    }
    RequiredValue = pack.Price;
    balance = stored_counts::Add(PreferenceManager::currentBalance, -static_cast<long long>(RequiredValue), "CURRENTBALANCE");
    // A balance equal to the price is enough: 100 coins buy a pack of 100 and leave 0.
    if (PreferenceManager::currentBalance < RequiredValue) {
        // Without the panel the store stays as it is rather than leaving the player a blank screen.
        if (!BuyCoinsPanel) {
            platform::Log::Warning("StoreScript: too few coins for pack " + std::to_string(pType) +
                                   " and no panel to say so");
            return;
        }
        gameObject().SetActive(false);
        BuyCoinsPanel->SetActive(true);
        return;
    }
    PreferenceManager::AddToStunCounter(pack.Stungun);
    PreferenceManager::SetInvisibleCounter(
        stored_counts::Add(PreferenceManager::GetInvisibleCounter(), pack.Stealth, "INVISIBLECOUNTER"));
    // Stores the balance worked out above, before any listener runs, so listeners read the reduced
    // amount.
    PreferenceManager::SetCurrentBalance(balance);
    ShowStunCount();
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Sink, "金币", static_cast<float>(pack.Price),
                               Constant::Store, std::to_string(pType));
    // The guard is still held here, so a listener that asks this store for another pack is
    // refused.
    onStorePurchase.Invoke();
}

void StoreScript::watchRewardedVideo() {
    if (MainMenu::RefusesMenuVideo(world())) return;
    MediationHandler* ads = world().FindObjectOfType<MediationHandler>();
    if (!ads) {
        platform::Log::Warning("StoreScript: no ad interface for the free coins");
        return;
    }
    // Whether a video is ready is the ad interface's to judge: a show with nothing loaded pays nothing.
    ads->ShowRewardedVideo([self = Ref<StoreScript>(this)] {
        // The store can be destroyed while the video plays, so the callback pays only if it still
        // exists.
        if (self) self->RewardUser();
    });
}

void StoreScript::RewardUser() {
    PreferenceManager::AddToCurrentBalance(50);
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, "金币", 50, Constant::RewardedVid,
                               Constant::RewardedVid);
    onStorePurchase.Invoke();
}
