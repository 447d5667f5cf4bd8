#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Content.h"
#include "platform/input/InputScript.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"
#include "teaser/TeaserModeAnimations.h"
#include "teaser/TeaserModeHealth.h"
#include "teaser/TeaserModeUIController.h"
#include "teaser/TeaserStockRecords.h"
#include "teaser/props/PropGenericReaction.h"

namespace {

const std::string kTeaserScript = std::string(PRANKLORE_CONTENT_DIR) + "/scripts/teaser_mode.json";

/// The shipped game played by content/scripts/teaser_mode.json from a fresh store: the first
/// play wins level 1 and goes home to the menu, then into the teaser scene, where the script
/// plays the first-visit tutorial, taps her face, body and left foot, slaps her from both sides,
/// throws the chalk at her face, sets the cockroaches on her, and goes back to the menu.
class TeaserModePlay : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        std::vector<platform::LoadError> errors;
        content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content, nullptr);
        world = std::make_unique<platform::World>(content);
        auto loaded = platform::InputScript::Load(kTeaserScript, errors);
        ASSERT_TRUE(loaded) << (errors.empty() ? "" : errors.front().ToString());
        script = std::move(*loaded);
    }
    void TearDown() override {
        world.reset();
        GameCoreFixture::TearDown();
    }
    int Count(const std::string& eventId) {
        int n = 0;
        for (const auto& e : events()) n += e.eventId == eventId;
        return n;
    }

    std::shared_ptr<platform::Content> content;
    std::unique_ptr<platform::World> world;
    platform::InputScript script;
};

TEST_F(TeaserModePlay, TheScriptHitsAndSlapsTheTeacherAndGoesBackToTheMenu) {
    ASSERT_TRUE(world->LoadSceneNow("Splash"));
    int lowestHealth = TeaserModeHealth::teacherInitialHealth;
    std::set<int> states;
    std::vector<std::string> road;
    bool propLeftBehind = false;
    for (int frame = 0; frame < 60 * 200 && !script.ended(*world); ++frame) {
        script.ApplyDue(*world);
        world->RunFrame();
        if (road.empty() || road.back() != world->activeScene()) road.push_back(world->activeScene());
        if (world->activeScene() != "GamePlayTeaserMode") continue;
        lowestHealth = std::min(lowestHealth, TeaserModeHealth::health);
        if (GameObject* teacher = world->Find("Neighbour"))
            states.insert(teacher->GetComponent<platform::Animator>()->GetInteger("State"));
        if (GameObject* back = world->Find("Canvas/GoBackPopup"); back && back->activeSelf())
            propLeftBehind = propLeftBehind || world->FindObjectOfType<PropGenericReaction>() != nullptr;
    }
    ASSERT_TRUE(script.ended(*world)) << "the script waits for a screen that never showed";
    EXPECT_FALSE(platform::Log::Contains("Input script:"));
    EXPECT_EQ(road, (std::vector<std::string>{"Splash", "Menu", "LoadingScene", "GamePlay", "Menu",
                                              "GamePlayTeaserMode", "Menu"}));

    // Face 5, body 3, foot 1 and two slaps of 3, less a point a second coming back.
    EXPECT_LE(lowestHealth, 40 - 15 + 6);
    for (TeaserModeAnimations seen : {TeaserModeAnimations::SeeingNails, TeaserModeAnimations::PunchOnFace,
                                      TeaserModeAnimations::PunchOnBelly, TeaserModeAnimations::LeftFootLowHit,
                                      TeaserModeAnimations::SlapFromLeft, TeaserModeAnimations::SlapFromRight,
                                      TeaserModeAnimations::ChalkOnFace, TeaserModeAnimations::CockroachReaction})
        EXPECT_TRUE(states.count(static_cast<int>(seen))) << platform::EnumName(seen);

    // The cockroaches are counted stock (index 4): the use took one of the authored three and
    // stored it; the chalk has no count.
    auto stored = TeaserStockFromJson(PreferenceManager::GetTeaserPropsProgress());
    ASSERT_TRUE(stored.has_value()) << PreferenceManager::GetTeaserPropsProgress();
    ASSERT_EQ(stored->size(), 13u);
    EXPECT_EQ((*stored)[4].Name, "Cockroaches");
    EXPECT_EQ((*stored)[4].quantity, 2);
    for (std::size_t i = 0; i < stored->size(); ++i) {
        if (i == 4) continue;
        EXPECT_EQ((*stored)[i].quantity, 3) << (*stored)[i].Name;
    }
    EXPECT_EQ(Count("TeaserMode:ItemSelected:Chalk"), 1);
    EXPECT_EQ(Count("TeaserMode:ItemSelected:Cockroaches"), 1);
    EXPECT_FALSE(propLeftBehind) << "each prop had played and gone before the way back";
    EXPECT_EQ(Count("MainMenu:TeaserMode:Tap"), 1);
    EXPECT_EQ(Count("TeaserMode:BackToMainMenu"), 1);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the exit confirmation let go of the time scale";
    EXPECT_FALSE(TeaserModeUIController::isItemApplying);
}

// The tray's buttons are shown as the scene is made, before anything in it has started. A press
// that early comes, as every press does, after the scene's first starts: the tray has its names
// and counts, so each prop is named and used, whatever kind it is.
TEST(TeaserTrayFirstPress, APropPressedAsTheSceneOpensIsNamedAndUsedWithoutAnError) {
    for (const char* prop : {"FacePaint", "Egg", "RevolvingChair", "Chalk"}) {
        SCOPED_TRACE(prop);
        testsupport::TempDir temp;
        const std::filesystem::path script = temp.path() / "first_press.json";
        testsupport::WriteBytes(script, std::string(R"([{"click": "Canvas/Tray/)") + prop + R"("}, {"wait": 1}])");
        const testsupport::RunResult r =
            testsupport::Runner("play --scene GamePlayTeaserMode --seed 2 --seconds 2 --script " + script.string() +
                                " --save " + (temp.path() / "prefs.db").string());
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find(std::string("design    TeaserMode:ItemSelected:") + prop + "\n"), std::string::npos)
            << r.out;
        EXPECT_EQ(testsupport::ErrorLines(r.out), "") << r.out;
    }
}

}  // namespace
