/*
 * Connects the menus to the platform: it registers their component classes, adds rules that check
 * authored content, and resets their static state. Content rules are tied to one component type
 * and append a finding, a place and a message, for each bad value. Scene rules name no type and
 * are given only a checking function. Registration and reset are separate entry points, so a new
 * component may need a line in both: one for its type, one for its statics.
 */
#include "menus/MenusSubsystem.h"

#include "menus/MainMenu.h"
#include "menus/MenuHeadeHandler.h"
#include "menus/PlayerSelection.h"
#include "menus/ScaleAnim.h"
#include "menus/StoreMenu.h"
#include "menus/gifts/DailyGiftDaysData.h"
#include "menus/gifts/DailyGifts.h"
#include "menus/gifts/SubscriptionDailyRewards.h"
#include "menus/levelselect/ButtonLocStateManagement.h"
#include "menus/levelselect/CarouselEventListenerNew.h"
#include "menus/levelselect/ChapterExpansionHandler.h"
#include "menus/levelselect/ChapterExpansionHandlerSingle.h"
#include "menus/levelselect/EpisodeManager.h"
#include "menus/levelselect/LevelScreen.h"
#include "menus/levelselect/LevelScreenUIHandler.h"
#include "menus/levelselect/SpecialLevelScreen.h"
#include "menus/store/BuyMoreCoins.h"
#include "menus/store/GetCoinsPopup.h"
#include "menus/store/GetCoinsPopup_Stungun.h"
#include "menus/store/GetFreeCoins.h"
#include "menus/store/StoreScript.h"
#include "menus/rewards/GiftSpawner.h"
#include "menus/rewards/GlobalInventory.h"
#include "menus/story/AnimationController.h"
#include "menus/story/ButtonAction.h"
#include "menus/story/DragScrollRect.h"
#include "menus/story/Paging.h"
#include "menus/uianim/AnimateScale.h"
#include "menus/uianim/BaseTween.h"
#include "menus/uianim/BottumBar.h"
#include "menus/uianim/CanvasSpriteSeq.h"
#include "menus/uianim/CoinsAnimation.h"
#include "menus/uianim/CullingScript.h"
#include "menus/uianim/GiftBoxMoveTween.h"
#include "menus/uianim/ImageAnimation.h"
#include "menus/uianim/MoveTween.h"
#include "menus/uianim/PlayGIF.h"
#include "menus/uianim/RectMover.h"
#include "menus/uianim/Rotate.h"
#include "menus/uianim/RotateTween.h"
#include "menus/uianim/ScaleManagementOfObject.h"
#include "menus/uianim/ScaleToFit.h"
#include "menus/uianim/ScaleTween.h"
#include "menus/uianim/ScreenSpaceMove.h"
#include "menus/uianim/SelectedButtonAnimation.h"
#include "menus/uianim/SettingPopUpHandler.h"
#include "menus/uianim/ShuffleSprites.h"
#include "menus/uianim/SpriteChanger.h"
#include "menus/uianim/StarsEffect.h"
#include "menus/uianim/StretchOnEnable.h"
#include "menus/uianim/TransitionScale1.h"
#include "menus/uianim/VideoNotAvailableHandler.h"
#include "menus/wheel/FortuneWheel.h"
#include "menus/wheel/FortuneWheelAsGift.h"
#include "menus/wheel/FortuneWheelSlot.h"
#include "menus/wheel/Needle.h"
#include "menus/wheel/NeedleFortuneWheel.h"
#include "platform/Engine.h"
#include "platform/core/QualitySettings.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"

// A component class added to the menus needs its include above and its name in this list. The
// classes are template arguments, which is why their headers are included here in full.
void RegisterMenusTypes() {
    platform::RegisterTypes<
        MainMenu,
        MenuHeadeHandler,
        PlayerSelection,
        Paging,
        DragScrollRect,
        ButtonAction,
        AnimationController,
        ScaleAnim,
        StoreMenu,
        DailyGiftDaysData,
        DailyGifts,
        SubscriptionDailyRewards,
        ButtonLocStateManagement,
        CarouselEventListenerNew,
        ChapterExpansionHandler,
        ChapterExpansionHandlerSingle,
        EpisodeManager,
        LevelScreen,
        LevelScreenUIHandler,
        SpecialLevelScreen,
        BuyMoreCoins,
        GetCoinsPopup,
        GetCoinsPopup_Stungun,
        GetFreeCoins,
        StoreScript,
        GiftSpawner,
        GlobalInventory,
        AnimateScale,
        BaseTween,
        BottumBar,
        CanvasSpriteSeq,
        CoinsAnimation,
        CullingScript,
        GiftBoxMoveTween,
        ImageAnimation,
        MoveTween,
        PlayGIF,
        RectMover,
        Rotate,
        RotateTween,
        ScaleManagementOfObject,
        ScaleToFit,
        ScaleTween,
        ScreenSpaceMove,
        SelectedButtonAnimation,
        SettingPopUpHandler,
        ShuffleSprites,
        SpriteChanger,
        StarsEffect,
        StretchOnEnable,
        TransitionScale1,
        VideoNotAvailableHandler,
        FortuneWheel,
        FortuneWheelAsGift,
        FortuneWheelSlot,
        Needle,
        NeedleFortuneWheel>();
    // The check is a static function of the wheel itself, so a change to the wheel's outcome
    // fields should be matched there rather than here.
    platform::AddContentRule("fortune wheel outcomes", FortuneWheel::StaticType(), &FortuneWheel::CheckAuthoredValues);
    // The downcast in this rule, as in the other lambdas below, relies on the rule being run only
    // for components of the type passed beside it.
    platform::AddContentRule("fortune wheel needle", NeedleFortuneWheel::StaticType(),
                             [](const platform::Component& c, auto& findings) {
                                 // The negated comparison reports 0 and negative angles and would
                                 // also catch a NaN, which a plain "<= 0" test would let through.
                                 if (!(static_cast<const NeedleFortuneWheel&>(c).archAngle > 0))
                                     findings.push_back({"NeedleFortuneWheel.archAngle",
                                                         "is not above 0: the needle would count no pins"});
                             });
    // This concerns what stands beside the wheel in a scene, which one component's own fields
    // can't show, so it is a scene rule and not a content rule.
    platform::AddSceneRule("a reward merge beside every fortune wheel", &FortuneWheel::CheckSceneHoldsInventory);
    platform::AddContentRule("daily gift week", DailyGifts::StaticType(), &DailyGifts::CheckAuthoredValues);
    platform::AddSceneRule("daily gifts merge into an inventory", &DailyGifts::CheckSceneHoldsInventory);
    // The merge finds a stock record by its Name, and the teaser props find theirs by position.
    platform::AddContentRule("teaser stock order", GlobalInventory::StaticType(), [](const platform::Component& c,
                                                                                    auto& findings) {
        // Position matters as much as spelling: index 0 must be "Egg" and index 12
        // "RevolvingChair". Reordering or renaming stock means changing this table together with
        // the authored records and the props that use the positions.
        static const char* const kStockOrder[] = {"Egg",         "Cake",          "BurgerBomb",       "ElectricShock",
                                                  "Cockroaches", "IceBucket",     "Dance",            "Rat",
                                                  "FacePaint",   "GiftBoxWithPunch", "HoneyBeeHive", "SlingShot",
                                                  "RevolvingChair"};
        const auto& objects = static_cast<const GlobalInventory&>(c).Objects;
        // Taken from the table, so the expected size, now 13, follows when a name is added or
        // removed.
        constexpr std::size_t kCount = std::size(kStockOrder);
        if (objects.size() != kCount)
            findings.push_back({"GlobalInventory.Objects", "holds " + std::to_string(objects.size()) +
                                                               " records; the teaser stock has " +
                                                               std::to_string(kCount)});
        // The shorter length bounds the loop, so neither list is read past its end. If "Egg" is
        // missing and 12 records start at "Cake", every record is one place off: 12 name findings
        // join the size finding. With 14 records the last one is reported through the size alone.
        for (std::size_t i = 0; i < std::min(objects.size(), kCount); ++i)
            if (objects[i].Name != kStockOrder[i])
                findings.push_back({"GlobalInventory.Objects[" + std::to_string(i) + "].Name",
                                    "\"" + objects[i].Name + "\" where stock index " + std::to_string(i) +
                                        " is \"" + kStockOrder[i] + "\""});
    });
    // A pack priced below 0 would pay the player for buying it; one with charges below 0 would take them.
    platform::AddContentRule("stun-gun packs", StoreScript::StaticType(), [](const platform::Component& c,
                                                                            auto& findings) {
        const auto& packs = static_cast<const StoreScript&>(c).VGPPacks;
        for (std::size_t i = 0; i < packs.size(); ++i) {
            // The three tests are independent, so one pack can yield up to three findings. A first
            // pack with Price -5, Stungun 0 and Stealth 2 yields one, at
            // StoreScript.VGPPacks[0].Price; zero is accepted in all three fields.
            const StorePack& p = packs[i];
            const std::string at = "StoreScript.VGPPacks[" + std::to_string(i) + "]";
            if (p.Price < 0) findings.push_back({at + ".Price", "is " + std::to_string(p.Price) + "; a price is 0 or more"});
            if (p.Stungun < 0) findings.push_back({at + ".Stungun", "is " + std::to_string(p.Stungun) + "; 0 or more"});
            if (p.Stealth < 0) findings.push_back({at + ".Stealth", "is " + std::to_string(p.Stealth) + "; 0 or more"});
        }
    });
}

// Statics outlive the scenes that set them, so a menu static left out of this list would carry its
// old value past a reset.
void ResetMenusState() {
    StoreMenu::Instance.Reset();
    StoreMenu::storeOpenedTab = MenuTab::NONE;
    DailyGifts::isPopUpShown = false;
    EpisodeManager::Instance.Reset();
    // The same value as the initialiser in MainMenu.h; the two have to change together.
    MainMenu::isEpisode4Ready = false;
    // This state belongs to the platform and not to a menu class, so the reset reaches further
    // than the menus' own statics.
    platform::QualitySettings::Reset();
    StoreScript::closeValue = 0;
}
