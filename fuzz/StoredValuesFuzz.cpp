// Saved values as a damaged install or another program could leave them, under the game's own
// keys, then a visit of the shipped menu (its daily bonus and daily gift, the fortune wheel,
// the stun-gun store and the energy packs) and of the teaser (every prop used once, and the
// wheel's gift there). Every sum and product on a stored count must hold at its bounds.
//
// The input is a list of records: a key byte (an index into kKeys), a kind byte (integer,
// float or text) and the value: four bytes, little-endian, for the numbers; a length byte and
// that many bytes for a text.

#include <cstring>

#include "FuzzSupport.h"
#include "menus/StoreMenu.h"
#include "menus/gifts/DailyGifts.h"
#include "menus/gifts/SubscriptionDailyRewards.h"
#include "menus/store/StoreScript.h"
#include "menus/wheel/FortuneWheel.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "teaser/TeaserInventoryManager.h"

namespace {

// The keys the menu, the store, the wheel and the teaser read, and some they only pass by.
constexpr const char* kKeys[] = {
    "CURRENTBALANCE", "CURRENTSTARSBALANCE", "STUNCOUNTER", "StunGun_TUTORIAL", "INVISIBLECOUNTER",
    "CURRENTPLAYERINDEX", "DailyReward", "DailyRewardIndex", "NextDayRewardWithVideo", "SubscriptionDailyReward",
    "SpinCount", "mainMenuCounter", "TeaserProgress", "TeaserModeFirstEntry", "FirstTimeGiftPopUpShown",
    "RevolvingChairTutorial", "is_Game_Played_First_Time", "FirstTimeMenuForPS", "FREECOINS_RECEIVED", "Level1",
    "LevelLockedEP1", "LevelLocked1", "OLD_VALUES", "LastEpPlayed", "LastPlayedEP", "Ep0RadCount", "Ep3RadCount",
    "playerenergy", "lastGameCloseTime", "lasttGameOpenTime", "HAS_PLAYED_MULTIPLAYER", "PLAYER_WIN_MULTIPLAYER",
    "MultiplayerUnlockedFirstTime", "is_privacy_policy_shown", "is_privacy_policy_accept", "HAS_RATED",
    "ENERGY_DRINK:itemCount", "EGG:itemCount", "radUnlockForLevel2ep1", "TrackOfLevelPlayIterations",
};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

constexpr float kFrame = 0.1f;

void WriteValues(const std::uint8_t* data, std::size_t size, platform::PreferenceStore& store) {
    std::size_t i = 0;
    while (i + 2 <= size) {
        const char* key = kKeys[data[i] % kKeyCount];
        const int kind = data[i + 1] % 3;
        i += 2;
        if (kind < 2) {
            if (i + 4 > size) return;
            std::uint32_t bits = 0;
            for (int b = 3; b >= 0; --b) bits = bits << 8 | data[i + static_cast<std::size_t>(b)];
            i += 4;
            if (kind == 0) {
                store.SetInt(key, static_cast<int>(bits));
            } else {
                float value;
                std::memcpy(&value, &bits, sizeof value);
                store.SetFloat(key, value);  // refuses what is not finite, as it would in play
            }
        } else {
            const std::size_t length = i < size ? data[i++] : 0;
            const std::size_t n = std::min(length, size - i);
            store.SetString(key, std::string(reinterpret_cast<const char*>(data + i), n));
            i += n;
        }
    }
}

void Run(platform::World& world, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.RunFrame();
}

void Click(platform::World& world, const char* path) {
    if (platform::GameObject* o = world.Find(path))
        if (auto* button = o->GetComponent<platform::Button>()) button->Click();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::InitialiseGame();
    fuzzsupport::ShippedContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FreshInstall install;
    WriteValues(data, size, platform::PreferenceStore::Current());
    ResetGameStatics();  // the balance cache loads what was written
    platform::WorldSettings settings;
    settings.frameDelta = kFrame;
    platform::World world(fuzzsupport::ShippedContent(), settings);
    if (!world.LoadSceneNow("Menu")) std::abort();
    Run(world, 1);

    Click(world, "DailyGifts/SubscriptionDailyReward/Popup/ClaimButton");
    if (auto* gifts = world.FindObjectOfType<DailyGifts>()) {
        gifts->ShowDailyRewardPopup();
        gifts->Claim();
        Run(world, 1);
        gifts->Back();
    }
    if (auto* wheel = world.FindObjectOfType<FortuneWheel>()) {
        wheel->ShowFortuneWheel();
        wheel->Spin();
        Run(world, FortuneWheel::kSpinSeconds + 1);
        wheel->ClaimReward();
        Run(world, 1);
        wheel->HideFortuneWheel();
    }
    for (auto* store : world.FindObjectsOfType<StoreScript>())
        for (int pack = 0; pack < 3; ++pack) store->OnStoreButtonPressed(pack);
    if (auto* store = world.FindObjectOfType<StoreMenu>()) {
        store->BuyEnergyWithCoins(0);
        store->BuyEnergyWithStars(0);
    }
    Run(world, 1);

    if (!world.LoadSceneNow("GamePlayTeaserMode")) std::abort();
    Run(world, 1);
    for (int prop = 0; prop < TeaserInventoryManager::kStockCount; ++prop) TeaserInventoryManager::UseProp(prop);
    if (auto* wheel = world.FindObjectOfType<FortuneWheel>()) {
        wheel->CheckFortuneWheelInTeaserMode();
        wheel->ShowFortuneWheel();
        wheel->Spin();
        Run(world, FortuneWheel::kSpinSeconds + 1);
        wheel->ClaimReward();
    }
    Run(world, 1);
    return 0;
}
