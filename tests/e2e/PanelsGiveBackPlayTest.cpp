// Every panel that opens over a shipped level and closes gives back what its opening found: in
// plain play, in a tutorial step that has put the joystick away, under the stock tray's slow
// motion and under another panel, opening a panel through the HUD's buttons and closing it
// leaves the HUD's objects, the time scale and the pupil's freedom to walk and look as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_core/hints/HintManager.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "menus/StoreMenu.h"
#include "player/pupil/PlayerController.h"
#include "support/HudState.h"
#include "support/LevelScene.h"
#include "support/RuleCheckedPlay.h"

namespace {

using Pranklore_5::TutorialsHandler;
using Pranklore_5::TutorialType;

class PanelGivesBackPlay;

/// A state of a shipped level, reached by an input script, in which a panel opens and closes.
struct PanelCase {
    const char* name;
    int episode, level;
    const char* variant;  // the template built, as the runner's --variant builds it
    /// The input script that reaches the state; it plays to its end, or until `reached` holds.
    const char* reach;
    bool (*reached)(PanelGivesBackPlay&);
    const char* open;    // the actions that open the panel
    const char* shown;   // the panel's object, shown once it is open
    const char* close;   // the action that closes it
    int stunCharges = -1;  // the stun gun's stored charges, when the case sets them
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class PanelGivesBackPlay : public LevelScene {
public:
    PanelGivesBackPlay() { shippedHouse = true; }

    bool StepRuns(TutorialType type) {
        TutorialsHandler* tutorials = TutorialsHandler::instance.get();
        return tutorials && tutorials->CurrentTutorialIs(type);
    }

    platform::InputScript Script(const std::string& actions) {
        std::vector<platform::LoadError> errors;
        auto script = platform::InputScript::Parse(platform::Json::parse(actions),
                                                   std::string(PRANKLORE_CONTENT_DIR) + "/scripts/panel_case.json", errors);
        EXPECT_TRUE(script) << (errors.empty() ? actions : errors.front().message);
        return script ? *script : platform::InputScript{};
    }
    /// Plays `script` frame by frame until `done` holds, at most `seconds` of play from now.
    bool PlayUntil(platform::InputScript& script, const std::function<bool()>& done, double seconds) {
        for (const double end = world().unscaledTime() + seconds; world().unscaledTime() < end;) {
            if (done()) return true;
            script.ApplyDue(world(), nullptr);
            world().RunFrame();
        }
        return done();
    }
    /// Plays `actions` to their end and on until `done` holds, at most two seconds.
    bool Do(const std::string& actions, const std::function<bool()>& done) {
        platform::InputScript script = Script("[" + actions + "]");
        for (int frame = 0; frame < 120; ++frame) {
            script.ApplyDue(world(), nullptr);
            world().RunFrame();
            if (script.ended(world()) && done()) return true;
        }
        return false;
    }
    /// What the level shows, the open panel's own objects left out: it sets up its own face.
    hud_state::LevelState State(const std::string& panel) {
        hud_state::LevelState s = hud_state::Read(*hud, *hub);
        for (auto at = s.objects.begin(); at != s.objects.end();)
            at = at->first.rfind(panel + "/", 0) == 0 ? s.objects.erase(at) : std::next(at);
        return s;
    }
    /// The joystick pushed forward for a tenth of a second: whether the pupil moved. He is put
    /// back where he stood.
    bool Walks() {
        Transform& pupil = hub->playerController->transform();
        const Vector3 before = pupil.position();
        hud->joystickControl->SetAxes(0, 1);  // taken only while the joystick is shown
        Frames(6);
        hud->joystickControl->SetAxes(0, 0);
        Vector3 moved = pupil.position() - before;
        moved.y = 0;
        pupil.SetPosition(before);
        Frames(1);
        return std::sqrt(platform::SqrMagnitude(moved)) > 0.02f;
    }
};

class PanelGivesBack : public PanelGivesBackPlay, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelGivesBack, OpenAndCloseLeaveTheHudTheTimeAndThePupilAsTheyWere) {
    const PanelCase& c = GetParam();
    if (c.stunCharges >= 0) store().SetInt("STUNCOUNTER", c.stunCharges);
    platform::InputScript reach = Script(c.reach);
    ASSERT_FALSE(HasFailure());
    BuildRequestedVariantAfterSplash(c.episode, c.level, c.variant);
    ASSERT_FALSE(HasFatalFailure());
    auto reached = [&] { return c.reached ? c.reached(*this) : reach.ended(world()); };
    ASSERT_TRUE(PlayUntil(reach, reached, 90))
        << "the state was never reached; at " << world().unscaledTime() << " s the script "
        << (reach.current() ? "held at " + reach.current()->Describe() : std::string("had ended"));

    const bool walked = Walks();
    const hud_state::LevelState before = State(c.shown);
    ASSERT_TRUE(Do(c.open, [&] { return Shown(c.shown); })) << "the panel did not open";
    Frames(30);
    ASSERT_TRUE(Do(c.close, [&] { return !Shown(c.shown); })) << "the panel did not close";
    EXPECT_EQ(hud_state::Differences(before, State(c.shown)), "");
    EXPECT_EQ(Walks(), walked) << "after the close";
}

namespace panel_cases {
// Episode 2 level 2 (variant B) has no tutorial runner: the stock tray slows the level to 0.2.
const char* const kPlay = R"([{"wait": 11}])";
const char* const kUnderTheStockTray =
    R"([{"wait": 11}, {"click": "HUD/InventoryTrayCanvas/OpenStoreButton"}, {"waitFor": "HUD/GameplayStockInventory"},
        {"wait": 0.5}])";
const char* const kUnderTheHintPanel =
    R"([{"wait": 11}, {"click": "HUD/HUDItems/HintsButton"}, {"waitFor": "HUD/HintPanel"}, {"wait": 0.5}])";

const char* const kOpenHints = R"({"click": "HUD/HUDItems/HintsButton"})";
const char* const kHints = "HUD/HintPanel";
const char* const kHintsCloseButton = R"({"click": "HUD/HintPanel/CloseButton"})";
const char* const kBackKey = R"({"key": "Escape"})";
const char* const kOpenStockTray = R"({"click": "HUD/InventoryTrayCanvas/OpenStoreButton"})";
const char* const kStockTray = "HUD/GameplayStockInventory";
const char* const kStockTrayCloseButton = R"({"click": "HUD/GameplayStockInventory/CloseButton"})";
const char* const kOpenVideoPanel = R"({"click": "HUD/HUDItems/StunRewardedVideoButton"})";
const char* const kVideoPanel = "HUD/RewardedPanel";
const char* const kVideoPanelCloseButton = R"({"click": "HUD/RewardedPanel/CloseButton"})";
const char* const kOpenStoreFromTheEnergyBar = R"({"click": "HUD/EnergyPanel/EnergyBar/StoreButton"})";
const char* const kOpenStoreFromTheHints = R"({"click": "HUD/HintPanel/BuyStarsButton"})";
const char* const kStore = "StoreMenu/StoreTabsMenu";
const char* const kStoreCloseButton = R"({"click": "StoreMenu/StoreTabsMenu/UpperStrip/CloseButton"})";

const PanelCase kPanelCases[] = {
    // Plain play.
    {"InPlayTheHintsClosedByTheirButton", 2, 2, "Ep2Level2B", kPlay, nullptr, kOpenHints, kHints, kHintsCloseButton},
    {"InPlayTheHintsClosedByTheBackKey", 2, 2, "Ep2Level2B", kPlay, nullptr, kOpenHints, kHints, kBackKey},
    {"InPlayTheStockTray", 2, 2, "Ep2Level2B", kPlay, nullptr, kOpenStockTray, kStockTray, kStockTrayCloseButton},
    {"InPlayTheVideoPanel", 2, 2, "Ep2Level2B", kPlay, nullptr, kOpenVideoPanel, kVideoPanel, kVideoPanelCloseButton, 0},
    {"InPlayTheStoreFromTheEnergyBar", 2, 2, "Ep2Level2B", kPlay, nullptr, kOpenStoreFromTheEnergyBar, kStore,
     kStoreCloseButton},
    // The stock tray's slow motion holds the pupil and his movement controls: a panel opened over
    // it leaves both, and the slow motion, to the tray.
    {"UnderTheStockTrayTheHintsClosedByTheirButton", 2, 2, "Ep2Level2B", kUnderTheStockTray, nullptr, kOpenHints,
     kHints, kHintsCloseButton},
    {"UnderTheStockTrayTheHintsClosedByTheBackKey", 2, 2, "Ep2Level2B", kUnderTheStockTray, nullptr, kOpenHints, kHints,
     kBackKey},
    {"UnderTheStockTrayTheVideoPanel", 2, 2, "Ep2Level2B", kUnderTheStockTray, nullptr, kOpenVideoPanel, kVideoPanel,
     kVideoPanelCloseButton, 0},
    {"UnderTheStockTrayTheStoreFromTheEnergyBar", 2, 2, "Ep2Level2B", kUnderTheStockTray, nullptr,
     kOpenStoreFromTheEnergyBar, kStore, kStoreCloseButton},
    // Another panel beneath: the hint panel holds the pupil and has put the joystick and the tray
    // away.
    {"UnderTheHintPanelTheVideoPanel", 2, 2, "Ep2Level2B", kUnderTheHintPanel, nullptr, kOpenVideoPanel, kVideoPanel,
     kVideoPanelCloseButton, 0},
    {"UnderTheHintPanelTheStoreFromTheHints", 2, 2, "Ep2Level2B", kUnderTheHintPanel, nullptr, kOpenStoreFromTheHints,
     kStore, kStoreCloseButton},
    {"UnderTheHintPanelTheStoreFromTheEnergyBar", 2, 2, "Ep2Level2B", kUnderTheHintPanel, nullptr,
     kOpenStoreFromTheEnergyBar, kStore, kBackKey},
    // The stock tray does not open over the video panel: the panel puts the tray's button out of
    // reach while it holds the level.
    // A tutorial step that has put the joystick away and stopped the pupil's walk (level 1's look
    // step shows the look pad alone): the video panel's button stays among the HUD's buttons.
    {"InTheLookStepTheVideoPanel", 1, 1, "Ep1Level1", R"([{"script": "ep1_level1_mouse_trap"}])",
     [](PanelGivesBackPlay& f) { return f.StepRuns(TutorialType::LOOK_CAMERA_TUTORIAL); }, kOpenVideoPanel,
     kVideoPanel, kVideoPanelCloseButton, 0},
};

}  // namespace panel_cases

// Two panels that hold the time, closed in the order they opened or the other way round: the one
// left open keeps its time, and the last close gives the level the time it had before either.
// Only the video panel opens over the tray: the video panel puts the tray's button away.
TEST_F(PanelGivesBackPlay, PanelsClosedInEitherOrderLeaveTheLevelItsTime) {
    struct Order {
        const char* name;
        const char* first;   // opened first
        const char* firstShown;
        const char* second;  // opened over it
        const char* secondShown;
        bool innerClosesFirst;
        float between;  // the time scale once one of the two has closed
    };
    using namespace panel_cases;
    const Order orders[] = {
        {"the video panel over the tray, closed first", kOpenStockTray, kStockTray, kOpenVideoPanel, kVideoPanel, true,
         0.2f},
        {"the tray under the video panel, closed first", kOpenStockTray, kStockTray, kOpenVideoPanel, kVideoPanel, false,
         0},
    };
    auto closeOf = [](const char* shown) {
        return std::string(shown) == kStockTray ? kStockTrayCloseButton : kVideoPanelCloseButton;
    };
    for (const Order& o : orders) {
        SCOPED_TRACE(o.name);
        store().SetInt("STUNCOUNTER", 0);
        BuildRequestedVariantAfterSplash(2, 2, "Ep2Level2B");
        ASSERT_FALSE(HasFatalFailure());
        platform::InputScript reach = Script(kPlay);
        ASSERT_TRUE(PlayUntil(reach, [&] { return reach.ended(world()); }, 30));
        const hud_state::LevelState before = State(kStockTray);
        ASSERT_TRUE(Do(o.first, [&] { return Shown(o.firstShown); }));
        ASSERT_TRUE(Do(o.second, [&] { return Shown(o.secondShown); }));
        const char* closedFirst = o.innerClosesFirst ? o.secondShown : o.firstShown;
        const char* closedLast = o.innerClosesFirst ? o.firstShown : o.secondShown;
        ASSERT_TRUE(Do(closeOf(closedFirst), [&] { return !Shown(closedFirst); }));
        EXPECT_EQ(Time::timeScale(), o.between);
        ASSERT_TRUE(Do(closeOf(closedLast), [&] { return !Shown(closedLast); }));
        EXPECT_EQ(hud_state::Differences(before, State(kStockTray)), "");
    }
}

// The back key while the video panel stands over the hint panel closes the hints beneath it, as
// the hints' back key does whatever lies over them but the store. Their close frees the pupil's
// walk and look, but time stands and the video panel keeps the joystick, the look pad, the HUD's
// buttons and the tray away: nothing of the level is to be had until it closes, and its close
// leaves the level as it was before the hints opened.
TEST_F(PanelGivesBackPlay, TheBackKeyUnderTheVideoPanelClosesTheHintsAndGivesNothingWhileTimeStands) {
    using namespace panel_cases;
    store().SetInt("STUNCOUNTER", 0);
    BuildRequestedVariantAfterSplash(2, 2, "Ep2Level2B");
    ASSERT_FALSE(HasFatalFailure());
    platform::InputScript reach = Script(kPlay);
    ASSERT_TRUE(PlayUntil(reach, [&] { return reach.ended(world()); }, 30));
    const hud_state::LevelState before = State(kHints);
    ASSERT_TRUE(Do(kOpenHints, [&] { return Shown(kHints); }));
    ASSERT_TRUE(Do(kOpenVideoPanel, [&] { return Shown(kVideoPanel); }));
    Frames(30);
    hud_state::LevelState underVideo = State(kHints);
    ASSERT_TRUE(Do(kBackKey, [&] { return !Shown(kHints); })) << "the back key left the hints open";
    Frames(30);
    ASSERT_TRUE(Shown(kVideoPanel));
    hud_state::LevelState afterKey = State(kHints);
    EXPECT_EQ(afterKey.timeScale, 0);
    // What the level shows is as under both panels, the closed hint panel aside.
    underVideo.objects.erase(kHints);
    afterKey.objects.erase(kHints);
    underVideo.walking = afterKey.walking;
    underVideo.looking = afterKey.looking;
    underVideo.inputAllowed = afterKey.inputAllowed;
    EXPECT_EQ(hud_state::Differences(underVideo, afterKey), "");
    EXPECT_FALSE(Walks());
    Transform& view = hub->playerCam->transform();
    const auto facing = view.rotation();
    platform::InputScript look = Script(R"([{"look": [0.9, 0.2]}, {"wait": 0.5}, {"look": null}])");
    ASSERT_TRUE(PlayUntil(look, [&] { return look.ended(world()); }, 2));
    EXPECT_EQ(view.rotation(), facing) << "he looked about while time stood";

    ASSERT_TRUE(Do(kVideoPanelCloseButton, [&] { return !Shown(kVideoPanel); }));
    EXPECT_EQ(hud_state::Differences(before, State(kHints)), "");
    EXPECT_TRUE(Walks()) << "after the close";
}

// A prank's end closes what stands over the level as her full-screen reaction comes on and puts
// the HUD away for the level's end: the store opened by the energy bar's button, and the store
// opened over the hints from their buy-stars button. The shipped script sets the prank and
// waits for her; the panels opened meanwhile close with her reaction, the HUD stays away, and
// the win follows, all of it by the rules a random player's run is held to.
TEST_F(PanelGivesBackPlay, APranksEndClosesTheStoreAndTheHintsAndPutsTheHudAwayForTheWin) {
    struct EndCase {
        const char* script;
        int episode, level;
        const char* variant;
        const char* open;  // the presses that open the panels, played once the prank is set
    };
    const EndCase cases[] = {
        {"ep3_level5a_new_year_rocket", 3, 5, "Ep3Level5",
         R"([{"click": "HUD/EnergyPanel/EnergyBar/StoreButton"}, {"waitFor": "StoreMenu/StoreTabsMenu"}])"},
        {"ep3_level2_christmas_tree", 3, 2, "Ep3Level2B",
         R"([{"click": "HUD/HUDItems/HintsButton"}, {"waitFor": "HUD/HintPanel/BuyStarsButton"},
             {"click": "HUD/HintPanel/BuyStarsButton"}, {"waitFor": "StoreMenu/StoreTabsMenu"}])"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.script);
        std::ifstream file(std::string(PRANKLORE_CONTENT_DIR) + "/scripts/" + c.script + ".json");
        ASSERT_TRUE(file);
        platform::Json actions = platform::Json::parse(file);
        ASSERT_TRUE(actions.back().contains("wait")) << "the script ends waiting for her";
        actions.erase(actions.size() - 1);
        for (const platform::Json& a : platform::Json::parse(c.open)) actions.push_back(a);
        actions.push_back({{"wait", 40}});
        BuildRequestedVariantAfterSplash(c.episode, c.level, c.variant);
        ASSERT_FALSE(HasFatalFailure());
        auto script = ParsedScript(actions, std::string(PRANKLORE_CONTENT_DIR) + "/scripts/" + c.script + ".json");
        ASSERT_TRUE(script);
        StoreMenu* store = StoreMenu::Instance.get();
        ASSERT_NE(store, nullptr);
        explore::RuleBook rules(world());
        bool opened = false;
        for (int i = 0; i < 120 * 60 && !hud->isLevelCompleted; ++i) {
            rule_checked::Frame(world(), *script, rules);
            opened = opened || store->storeTabsMenu->activeInHierarchy();
        }
        ASSERT_TRUE(opened) << "the store opened before her reaction";
        ASSERT_TRUE(hud->isLevelCompleted) << "the prank ends the level";
        EXPECT_FALSE(store->storeTabsMenu->activeInHierarchy()) << "her reaction closed the store";
        EXPECT_FALSE(hub->hintManager->hintPanel->activeInHierarchy());
        EXPECT_FALSE(hud->energyPanel->activeInHierarchy()) << "the HUD is away for the level's end";
        rule_checked::ExpectNoBreaks(rules);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, PanelGivesBack, ::testing::ValuesIn(panel_cases::kPanelCases),
                         [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

}  // namespace
