// What episode 2's pranks set going beside the win, which the level scripts cannot see: the
// mice that run about the living room and the date who is frightened by the worms.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "support/LevelScene.h"

namespace {

class EpisodeTwoPrank : public LevelScene {
public:
    EpisodeTwoPrank() { shippedHouse = true; }

protected:
    /// The level's object at `path` below its root.
    GameObject* LevelObject(const std::string& path) {
        Transform* found = level() ? level()->transform().Find(path) : nullptr;
        return found ? &found->gameObject() : nullptr;
    }
    /// The success point switched on, as the level's placer does once the item is in.
    void PrankDone(const std::string& point) {
        GameObject* success = LevelObject(point);
        ASSERT_NE(success, nullptr) << point;
        success->SetActive(true);
    }
};

TEST_F(EpisodeTwoPrank, TheMiceComeOutAsSheSetsOffAndRunAboutTheLivingRoom) {
    Build(2, 1);
    ASSERT_FALSE(HasFatalFailure());
    PastLevelStart();
    GameObject* rats = LevelObject("Rats");
    GameObject* rat = LevelObject("Rats/Rat0");
    ASSERT_NE(rats, nullptr);
    ASSERT_NE(rat, nullptr);
    EXPECT_FALSE(rats->activeInHierarchy()) << "no mice before the cage is opened";
    PrankDone("RatsSuccessPoint");
    world().Step(4.0);  // the point's wait, then she sets off
    ASSERT_TRUE(rats->activeInHierarchy());
    const Vector3 before = rat->transform().position();
    world().Step(2.0);
    const Vector3 after = rat->transform().position();
    EXPECT_GT(glm::length(after - before), 0.1f) << "a mouse runs";
    EXPECT_LT(after.x, -3.0f) << "and stays in the living room";
    EXPECT_GT(after.z, 1.0f);
}

TEST_F(EpisodeTwoPrank, HerDateIsFrightenedOnceSheFindsTheWormsInTheDish) {
    Build(2, 5);
    ASSERT_FALSE(HasFatalFailure());
    PastLevelStart();
    GameObject* date = LevelObject("Boyfriend");
    ASSERT_NE(date, nullptr);
    auto* animator = date->GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetInteger("BantaState"), 0) << "he sits and waits";
    PrankDone("WormsSuccessPoint");
    world().Step(40.0);
    EXPECT_EQ(animator->GetInteger("BantaState"), 2) << "scared of the worms";
}

}  // namespace

#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/screens/LaptopUIController.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "support/RuleCheckedPlay.h"

namespace {

// Level 4's card only opens the laptop on the desk: the donation is what wins. The level's own
// script plays up to the password pad; a wrong key, or the laptop left shut, must not win.
TEST_F(EpisodeTwoPrank, TheCardOnTheDeskWinsNothingWithoutTheDonationOnTheLaptop) {
    struct Case {
        const char* what;
        const char* key;  // the pad key pressed in place of the right one; null: the laptop is left alone
    };
    for (const Case& c : {Case{"a wrong password", "Key1"}, Case{"the laptop left alone", nullptr}}) {
        SCOPED_TRACE(c.what);
        const platform::Json actions = ShippedActions("ep2_level4_charity_donation.json");
        platform::Json played = platform::Json::array();
        for (const platform::Json& action : actions) {
            const std::string click = action.contains("click") ? action["click"].get<std::string>() : "";
            if (click.find("/Laptop/") != std::string::npos) {
                if (c.key && click.find("/Key7") != std::string::npos) {
                    played.push_back({{"click", click.substr(0, click.rfind('/') + 1) + c.key}});
                    played.push_back({{"wait", 2.5}});
                }
                continue;  // no donation
            }
            played.push_back(action);
        }
        auto script = ParsedScript(played, "no_donation.json");
        ASSERT_TRUE(script);
        Build(2, 4, 7);
        ASSERT_EQ(BuiltName(), "Ep2Level4B(Clone)") << "the variant the level's script plays";
        GameObject* laptop = Object("Ep2Level4B(Clone)/Screens/Laptop");
        ASSERT_NE(laptop, nullptr);
        bool laptopShown = false;
        while (world().unscaledTime() < 90) {
            script->ApplyDue(world(), nullptr);
            world().RunFrame();
            laptopShown = laptopShown || laptop->activeSelf();
        }
        EXPECT_TRUE(laptopShown) << "the card on the desk opens the laptop";
        EXPECT_FALSE(hud->isLevelCompleted) << "won without the donation";
        EXPECT_FALSE(Shown("Ep2Level4B(Clone)/DonationSuccessPoint"));
    }
}

// A wrong key locks the pad for 30 s and the laptop shuts itself 4 s later; the laptop on the desk
// then opens again as any prop is used, by the crosshair on it and the interact button. Opened
// during the lock it shows the lock and shuts itself 2 s later; the lock runs out while it is
// shut, 32 s after the key, and opened then the pad takes the right key, the donation is made and
// the level is won. Each variant's own script plays it.
TEST_F(EpisodeTwoPrank, TheLaptopOpensAgainAfterAWrongKeyShutsItselfInTheLockAndTakesTheDonationAfterIt) {
    struct Case {
        const char* script;
        const char* variant;
    };
    bool first = true;
    for (const Case& c : {Case{"ep2_laptop_reopened_in_level4.json", "Ep2Level4B"},
                          Case{"ep2_laptop_reopened_in_level4a.json", "Ep2Level4"}}) {
        SCOPED_TRACE(c.script);
        if (!first) {  // a fresh install again
            TearDown();
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
        }
        first = false;
        auto script = LoadShippedScript(c.script);
        ASSERT_TRUE(script);
        ASSERT_NO_FATAL_FAILURE(BuildRequestedVariant(2, 4, c.variant));
        GameObject* object = LevelObject("Screens/Laptop");
        ASSERT_NE(object, nullptr);
        auto* laptop = object->GetComponent<LaptopUIController>();
        ASSERT_NE(laptop, nullptr);

        struct Opening {
            double opened = -1, closed = -1;
            bool inTheLock = false;  // the lock ran when it opened
        };
        std::vector<Opening> openings;
        double wrongKey = -1, unlocked = -1, paid = -1;
        bool shutWhenUnlocked = false, hudBackAfterEachShut = true;
        bool wasOpen = false, wasLocked = false;
        while (world().unscaledTime() < 150 && !hud->isLevelCompleted) {
            script->ApplyDue(world(), nullptr);
            world().RunFrame();
            const double now = world().time();
            const bool open = object->activeSelf();
            if (open && !wasOpen) openings.push_back({now, -1, laptop->isScreenLocked});
            if (!open && wasOpen) {
                openings.back().closed = now;
                hudBackAfterEachShut = hudBackAfterEachShut && Shown("HUD/HUDItems") && hub->IsInputAllowed;
            }
            if (laptop->isScreenLocked && !wasLocked) wrongKey = now;
            if (!laptop->isScreenLocked && wasLocked) {
                unlocked = now;
                shutWhenUnlocked = !open;
            }
            if (paid < 0 && laptop->successfulPayment->activeSelf()) paid = now;
            wasOpen = open;
            wasLocked = laptop->isScreenLocked;
        }

        EXPECT_TRUE(hud->isLevelCompleted) << "the donation after the lock wins the level";
        EXPECT_TRUE(Shown(BuiltName() + "/DonationSuccessPoint"));
        ASSERT_EQ(openings.size(), 3u) << "by the card, in the lock, after it";
        ASSERT_GT(wrongKey, openings[0].opened);
        EXPECT_NEAR(openings[0].closed, wrongKey + 4, 0.05) << "the wrong key shuts it 4 s later";
        EXPECT_TRUE(openings[1].inTheLock);
        EXPECT_NEAR(openings[1].closed, openings[1].opened + 2, 0.05) << "opened in the lock, it shuts itself";
        EXPECT_NEAR(unlocked, wrongKey + 32, 0.05) << "the pad comes back 32 s after the wrong key";
        EXPECT_TRUE(shutWhenUnlocked) << "the lock ran out while the laptop was shut";
        EXPECT_FALSE(openings[2].inTheLock);
        EXPECT_GT(openings[2].opened, unlocked);
        ASSERT_GT(paid, openings[2].opened) << "the donation made in the third opening";
        EXPECT_TRUE(openings[2].closed < 0 || openings[2].closed >= paid + laptop->timeToHideLaptop - 0.05)
            << "it stays open until the payment's own close";
        EXPECT_TRUE(hudBackAfterEachShut) << "each shut gives the HUD and the pupil back";
    }
}

// The laptop opened again on the desk after the donation stands open as the level is won: the win
// closes it before it puts the HUD away, so the laptop's close gives nothing back under the win
// screen: there nothing of the level is to be pressed, neither its buttons nor its stick.
TEST_F(EpisodeTwoPrank, TheLaptopOpenAtTheWinLeavesNothingOfTheLevelUnderTheWinScreen) {
    const platform::Json shipped = ShippedActions("ep2_laptop_reopened_in_level4.json");
    platform::Json played = platform::Json::array();
    for (const platform::Json& action : shipped) {
        played.push_back(action);
        if (action.value("click", "").ends_with("/DonateButton")) break;
    }
    ASSERT_TRUE(played.back().value("click", "").ends_with("/DonateButton"));
    // The laptop shuts itself after the payment; the interact button on the desk opens it again.
    for (const char* step : {R"({"wait": 6.5})", R"({"click": "HUD/HUDItems/InteractButton"})",
                             R"({"waitFor": "HUD/LevelCompleteParentCanvas/LevelWinScreen(Clone)/InnerPopup"})",
                             R"({"wait": 2})"})
        played.push_back(platform::Json::parse(step));
    auto script = ParsedScript(played, "laptop_open_at_the_win.json");
    ASSERT_TRUE(script);
    ASSERT_NO_FATAL_FAILURE(BuildRequestedVariant(2, 4, "Ep2Level4B"));
    GameObject* laptop = LevelObject("Screens/Laptop");
    ASSERT_NE(laptop, nullptr);
    explore::RuleBook rules(world());
    bool openAtTheWin = false;
    while (world().unscaledTime() < 150 && !script->ended(world())) {
        const bool won = hud->isLevelCompleted;
        const bool open = laptop->activeSelf();
        rule_checked::Frame(world(), *script, rules);
        if (!won && hud->isLevelCompleted) openAtTheWin = open;
    }
    ASSERT_TRUE(script->ended(world())) << (script->current() ? script->current()->Describe() : "");
    ASSERT_TRUE(hud->isLevelCompleted);
    ASSERT_TRUE(openAtTheWin) << "the laptop was open again when the level was won";
    EXPECT_FALSE(laptop->activeSelf()) << "the win closes it";
    for (const char* path :
         {"HUD/HUDItems", "HUD/HUDItems/HintsButton", "HUD/HUDItems/InteractButton", "HUD/EnergyPanel"})
        EXPECT_FALSE(Object(path) && Object(path)->activeInHierarchy()) << path << " under the win screen";
    EXPECT_FALSE(hud->joystickControl && hud->joystickControl->isActiveAndEnabled()) << "the stick under the win screen";
    rule_checked::ExpectNoBreaks(rules);
}

// A panel opened in the frame he sets about the laptop (the desk's interact button and the panel's
// button pressed together) stands beneath the laptop, which the desk shows later in that frame.
// Closed while the laptop stands, the stock tray or the pause leaves the HUD, his stick and his
// walk away under it, and the laptop's own shut gives them back; the laptop opened in the lock
// shuts itself while the tray still stands, and the tray's close then gives back the HUD, the
// stick and the walk it found. The level's own script plays the road, with the panel's button
// beside the press.
TEST_F(EpisodeTwoPrank, APanelOpenedAsHeSetsAboutTheLaptopLeavesHimHeldUntilTheLaptopShuts) {
    struct Case {
        const char* name;
        double pressAfterWait;  // the wait of the script after which the desk's press comes
        const char* panel;
        const char* opens;
        const char* closes;
        bool laptopShutsFirst;
        std::vector<const char*> after;  // played once the panel is closed
    };
    const std::vector<const char*> donation{
        R"({"wait": 0.8})", R"({"click": "Ep2Level4(Clone)/Screens/Laptop/PasswordScreen/Pad/Key7"})",
        R"({"wait": 2.5})", R"({"click": "Ep2Level4(Clone)/Screens/Laptop/ShoppingScreen/DonateButton"})",
        R"({"waitFor": "HUD/LevelCompleteParentCanvas/LevelWinScreen(Clone)/InnerPopup"})"};
    const char* tray = "HUD/GameplayStockInventory";
    const char* trayButton = "HUD/InventoryTrayCanvas/OpenStoreButton";
    const char* trayClose = "HUD/GameplayStockInventory/CloseButton";
    const std::vector<Case> cases{
        {"the tray closed under the laptop", 28, tray, trayButton, trayClose, false, donation},
        {"the pause resumed under the laptop", 28, "HUD/PauseScreen", "HUD/PauseButton",
         "HUD/PauseScreen/Panel/ResumeButton", false, donation},
        // Opened in the lock, the laptop shuts itself 2 s of the tray's slowed time later (10 s).
        {"the laptop shut in the lock over the tray", 6, tray, trayButton, trayClose, true,
         {R"({"wait": 1})", R"({"walkTo": [7, -5]})"}},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {  // a fresh install again
            TearDown();
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
        }
        first = false;
        const platform::Json shipped = ShippedActions("ep2_laptop_reopened_in_level4a.json");
        platform::Json played = platform::Json::array();
        bool pressed = false;
        for (std::size_t i = 0; i < shipped.size() && !pressed; ++i) {
            played.push_back(shipped[i]);
            pressed = i > 0 && shipped[i - 1].value("wait", 0.0) == c.pressAfterWait &&
                      shipped[i].value("click", "") == "HUD/HUDItems/InteractButton";
        }
        ASSERT_TRUE(pressed) << "the desk's press after the wait of " << c.pressAfterWait << " s";
        played.push_back(platform::Json{{"click", c.opens}});
        played.push_back(platform::Json{{"wait", 16.6}});
        played.push_back(platform::Json{{"click", c.closes}});
        for (const char* step : c.after) played.push_back(platform::Json::parse(step));
        auto script = ParsedScript(played, "panel_beside_the_laptop.json");
        ASSERT_TRUE(script);
        ASSERT_NO_FATAL_FAILURE(BuildRequestedVariant(2, 4, "Ep2Level4"));
        GameObject* laptop = LevelObject("Screens/Laptop");
        GameObject* panel = Object(c.panel);
        ASSERT_NE(laptop, nullptr);
        ASSERT_NE(panel, nullptr);
        explore::RuleBook rules(world());
        bool underLaptop = false, shutOverPanel = false, checked = false;
        while (world().unscaledTime() < 150 && !script->ended(world())) {
            const bool panelWasOpen = panel->activeSelf();
            rule_checked::Frame(world(), *script, rules);
            underLaptop = underLaptop || (panel->activeSelf() && laptop->activeSelf());
            shutOverPanel = shutOverPanel || (underLaptop && panel->activeSelf() && !laptop->activeSelf());
            if (checked || !panelWasOpen || panel->activeSelf()) continue;
            checked = true;  // the frame the panel closed
            const PlayerController* pupil = hub->playerController.get();
            const bool walks = hub->IsInputAllowed && pupil && pupil->controller3DExample->isActive;
            const bool stickShown = Object("HUD/JoyStick")->activeInHierarchy() && hud->joystickControl &&
                                    hud->joystickControl->isActiveAndEnabled();
            const bool hudShown = Object("HUD/HUDItems")->activeInHierarchy();
            if (c.laptopShutsFirst) {
                EXPECT_TRUE(walks) << "the tray gives back his walk";
                EXPECT_TRUE(stickShown) << "and his stick";
                EXPECT_TRUE(hudShown) << "and the HUD the shut laptop gave back";
            } else {
                EXPECT_TRUE(laptop->activeSelf());
                EXPECT_FALSE(walks) << "he stays held under the laptop";
                EXPECT_FALSE(stickShown) << "with no stick under the laptop";
                EXPECT_FALSE(hudShown) << "nor the HUD";
            }
        }
        ASSERT_TRUE(script->ended(world())) << (script->current() ? script->current()->Describe() : "");
        EXPECT_TRUE(underLaptop) << "the laptop showed over the open panel";
        EXPECT_EQ(shutOverPanel, c.laptopShutsFirst);
        EXPECT_TRUE(checked) << "the panel closed";
        if (c.laptopShutsFirst) {
            const Vector3 at = hub->playerController->transform().position();
            EXPECT_LT(glm::length(glm::vec2(at.x - 7, at.z + 5)), 0.4f) << "he walks on after the tray's close";
        } else {
            EXPECT_TRUE(hud->isLevelCompleted) << "the donation made after the panel's close";
        }
        rule_checked::ExpectNoBreaks(rules);
    }
}

}  // namespace
