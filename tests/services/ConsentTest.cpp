/*
 * Loads the shipped splash scene and menu, clicks the real consent buttons and checks what each
 * answer changes. An answer can show in the stored preferences, the analytics client, the ad
 * network's consent value and the scene objects that are switched on. The splash scene acts on the
 * stored preferences when it loads, so tests write them first and load the scene afterwards. From
 * there they step frames until the menu is active and go on through its settings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Browser.h"
#include "platform/ui/Button.h"

namespace {

using platform::sdk::AdNetwork;
using platform::sdk::Analytics;
using platform::sdk::AnalyticsEventKind;
using platform::sdk::Browser;

/// The shipped splash scene and menu over a fresh install.
class Consent : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        std::vector<platform::LoadError> errors;
        content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content, nullptr);
        // The world is built on content held in a shared pointer, so a test can drop this world
        // and start another on the same content.
        world = std::make_unique<platform::World>(content);
    }
    void TearDown() override {
        // The world goes before the base fixture is torn down, the reverse of the order in SetUp.
        world.reset();
        GameCoreFixture::TearDown();
    }
    // An object that is switched off is not found, so this tests visibility and not mere existence
    // in the scene.
    bool Shown(const std::string& path) { return world->Find(path) != nullptr; }
    void Click(const std::string& path) {
        GameObject* object = world->Find(path);
        // A failed assertion leaves only this helper, not the calling test, which carries on with
        // its next line. The path in the message tells which click went missing.
        ASSERT_NE(object, nullptr) << path << " is not shown";
        object->GetComponent<platform::Button>()->Click();
        // One frame is run so that the effects of the click are in place when the caller checks
        // them.
        world->RunFrame();
    }
    int DesignCount(const std::string& id) {
        int n = 0;
        // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
        for (const auto& e : events()) n += e.kind == AnalyticsEventKind::Design && e.eventId == id;
        return n;
    }
    bool ReachesTheMenu() {
        // Stops as soon as the menu is active and gives up after 120 frames, so a splash scene
        // that is still waiting makes this return false instead of looping forever.
        for (int i = 0; i < 120 && world->activeScene() != "Menu"; ++i) world->RunFrame();
        return world->activeScene() == "Menu";
    }

    static inline const std::string kPanel = "GDPR/GDPR_Panel";
    static inline const std::string kSettings = "MainMenu/Canvas/SettingPopUp";
    static inline const std::string kMenuPanel = "MainMenu/Canvas/GDPRPanel";

    std::shared_ptr<platform::Content> content;
    std::unique_ptr<platform::World> world;
};

TEST_F(Consent, TheFirstStartShowsThePanelWithAnalyticsRunningAndHoldsTheGameForTheAnswer) {
    ASSERT_TRUE(world->LoadSceneNow("Splash"));
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_EQ(world->timeScale(), 0.0f);
    EXPECT_TRUE(Analytics::Current().IsInitialized());
    EXPECT_TRUE(Constant::ShouldInitializeGA);
    EXPECT_EQ(DesignCount("GDPRPanel:Show"), 1);
    EXPECT_TRUE(PreferenceManager::GetIsPrivacyPolicyAccepted()) << "a fresh install counts as consenting";
    world->Step(3.0);
    EXPECT_EQ(world->activeScene(), "Splash") << "the menu waits for the answer";
    EXPECT_TRUE(Shown(kPanel));
    // An empty value means the network was told nothing, which differs from being told false. The
    // stored preference already reads as accepted at this point, so it cannot stand for a given
    // answer.
    EXPECT_FALSE(AdNetwork::Current().userConsent().has_value());
}

TEST_F(Consent, EachFirstRunAnswerIsStoredHandedToTheAdNetworkAndResumesTheGame) {
    struct Case {
        const char* button;
        const char* event;
        bool accepted;
    };
    for (const Case& c : {Case{"AcceptButton", "GDPRPanel:Accept", true},
                          Case{"DeclineButton", "GDPRPanel:Decline", false}}) {
        SCOPED_TRACE(c.button);
        // Both answers run in one test body, so each pass rebuilds the fixture by hand to get a
        // fresh install. The first pass merely replaces the one the framework has just set up.
        TearDown();
        SetUp();
        ASSERT_TRUE(world->LoadSceneNow("Splash"));
        // Starting from 0.25 shows that the click sets the scale to 1 outright.
        world->SetTimeScale(0.25f);  // something else changed the scale meanwhile
        Click(kPanel + "/" + c.button);
        EXPECT_EQ(world->timeScale(), 1.0f);
        // The decline event is counted too, so it must be sent before the decline stops analytics.
        EXPECT_EQ(DesignCount(c.event), 1);
        EXPECT_TRUE(PreferenceManager::GetIsPrivacyPolicyShown());
        EXPECT_EQ(PreferenceManager::GetIsPrivacyPolicyAccepted(), c.accepted);
        // An empty optional equals neither true nor false, so this also fails if the answer was
        // never handed over.
        EXPECT_EQ(AdNetwork::Current().userConsent(), c.accepted);
        EXPECT_FALSE(Shown("GDPR")) << "the panel's object is off";
        EXPECT_EQ(Shown("GameAnalytics"), c.accepted);
        EXPECT_EQ(Shown("TapdaqHandler"), !c.accepted) << "a decline switches the ad layer's object on";
        ASSERT_TRUE(ReachesTheMenu());
        EXPECT_EQ(DesignCount("MainMenu"), c.accepted ? 1 : 0) << "a decline stops analytics for the run";
        EXPECT_EQ(Shown("GameAnalytics"), c.accepted) << "its state outlives the scene load";
    }
}

TEST_F(Consent, LaterStartsShowNoPanelAndRunAnalyticsOnlyAfterConsent) {
    struct Case {
        int accepted;
        bool analytics;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.accepted);
        TearDown();
        SetUp();
        // Both preferences are written before the scene loads: the first keeps the panel away, the
        // second decides whether analytics run.
        PreferenceManager::SetIsPrivacyPolicyShown(1);
        PreferenceManager::SetIsPrivacyPolicyAccepted(c.accepted);
        ASSERT_TRUE(world->LoadSceneNow("Splash"));
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_EQ(world->timeScale(), 1.0f);
        EXPECT_EQ(Shown("GameAnalytics"), c.analytics);
        ASSERT_TRUE(ReachesTheMenu());
        EXPECT_EQ(DesignCount("Splash"), c.analytics ? 1 : 0);
        EXPECT_EQ(DesignCount("GDPRPanel:Show"), 0);
        // Stronger than the counts above: after a stored decline no event of any kind may be
        // recorded.
        EXPECT_EQ(events().empty(), !c.analytics);
    }
}

TEST_F(Consent, ThePrivacyPolicyButtonsOpenThePolicyPage) {
    ASSERT_TRUE(world->LoadSceneNow("Splash"));
    Click(kPanel + "/PrivacyPolicyButton");
    EXPECT_EQ(DesignCount("GDPRPanel:PrivacyPolicy"), 1);
    EXPECT_TRUE(Shown(kPanel)) << "the answer is still to come";
    // The policy page does not count as an answer, so the panel still has to be accepted before
    // the menu can be reached.
    Click(kPanel + "/AcceptButton");
    ASSERT_TRUE(ReachesTheMenu());
    world->StepFrames(2);
    Click("MainMenu/Canvas/MenuFrontScreen/SettingsButton");
    Click(kSettings + "/GDPRButton");
    Click(kMenuPanel + "/PrivacyPolicyButton");
    EXPECT_EQ(DesignCount("Menu:Settings:GDPRPanel:PrivacyPolicy"), 1);
    // One entry comes from the splash panel and one from the settings panel. The full list is
    // compared, so an extra page would fail as well.
    EXPECT_EQ(Browser::Opened(), (std::vector<std::string>{"https://www.pranklore.com/privacy",
                                                           "https://www.pranklore.com/privacy"}));
}

TEST_F(Consent, TheSettingsPanelChangesOnlyTheStoredAnswer) {
    struct Case {
        const char* button;
        const char* event;
        bool accepted;
    };
    for (const Case& c : {Case{"DeclineButton", "Menu:Settings:GDPRPanel:Decline", false},
                          Case{"AcceptButton", "Menu:Settings:GDPRPanel:Accept", true}}) {
        SCOPED_TRACE(c.button);
        TearDown();
        SetUp();
        PreferenceManager::SetIsGamePlayedFirstTime(0);
        PreferenceManager::FirstTimeMenuStatus(1);
        PreferenceManager::SetIsPrivacyPolicyShown(1);
        // The stored answer starts as the opposite of the one clicked: the decline case starts
        // from 1 and the accept case from 0. A button that stored nothing would therefore be
        // noticed.
        PreferenceManager::SetIsPrivacyPolicyAccepted(c.accepted ? 0 : 1);
        ASSERT_TRUE(world->LoadSceneNow("Splash"));
        ASSERT_TRUE(ReachesTheMenu());
        world->StepFrames(2);
        // Follows the stored answer from before the click, so it is true in the decline case and
        // false in the accept case. The panel's events are expected once or not at all
        // accordingly, and accepting here does not start analytics.
        const bool analyticsBefore = Analytics::Current().enabled();
        Click("MainMenu/Canvas/MenuFrontScreen/SettingsButton");
        EXPECT_FALSE(Shown(kSettings + "/GDPRToast"));
        Click(kSettings + "/GDPRButton");
        ASSERT_TRUE(Shown(kMenuPanel));
        EXPECT_EQ(DesignCount("Menu:Settings:GDPRPanel:Show"), analyticsBefore ? 1 : 0);
        Click(kMenuPanel + "/" + c.button);
        EXPECT_EQ(PreferenceManager::GetIsPrivacyPolicyAccepted(), c.accepted);
        EXPECT_FALSE(Shown(kMenuPanel));
        EXPECT_TRUE(Shown(kSettings + "/GDPRToast"));
        EXPECT_EQ(Analytics::Current().enabled(), analyticsBefore) << "the running client is left as it is";
        EXPECT_FALSE(AdNetwork::Current().userConsent().has_value()) << "the ad network hears nothing";
        EXPECT_EQ(DesignCount(c.event), analyticsBefore ? 1 : 0);
    }
}

TEST_F(Consent, DecliningInTheMenuKeepsTheAnalyticsOfThisRunAndStopsThemFromTheNextStart) {
    PreferenceManager::SetIsGamePlayedFirstTime(0);
    PreferenceManager::FirstTimeMenuStatus(1);
    ConsentAnsweredEarlier();
    ASSERT_TRUE(world->LoadSceneNow("Splash"));
    ASSERT_TRUE(ReachesTheMenu());
    world->StepFrames(2);
    Click("MainMenu/Canvas/MenuFrontScreen/SettingsButton");
    Click(kSettings + "/GDPRButton");
    Click(kMenuPanel + "/DeclineButton");
    // Counted after the decline, so the growth checked below comes from closing and reopening the
    // settings.
    const std::size_t sent = events().size();
    Click(kSettings + "/CloseButton");
    Click("MainMenu/Canvas/MenuFrontScreen/SettingsButton");
    EXPECT_GT(events().size(), sent) << "still sending in this run";

    // Acts out a restart: the world is rebuilt and the analytics client reset, while the
    // preferences keep the decline. Without the reset, events from the first run would still be on
    // record and the final check for none would fail.
    world.reset();
    Analytics::ResetCurrent();
    world = std::make_unique<platform::World>(content);
    ASSERT_TRUE(world->LoadSceneNow("Splash"));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_FALSE(Shown("GameAnalytics"));
    ASSERT_TRUE(ReachesTheMenu());
    EXPECT_TRUE(events().empty()) << "the next start sends nothing";
}

}  // namespace
