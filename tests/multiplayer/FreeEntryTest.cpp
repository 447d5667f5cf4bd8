/*
 * Checks the popup that lets a player short of the multiplayer fee watch a rewarded video instead.
 * The fixture sets the balance to 30 and, through Open, requests a video from a simulated ad
 * network before it shows the popup. The tests then press its buttons, step the world until the
 * video is over, and read the outcome from the static game state, the balance and the recorded
 * analytics events. A test that scripts the network must do so before calling Open.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/PreferenceManager.h"
#include "multiplayer/FreeMultiplayerEntryHandler.h"
#include "platform/Engine.h"
#include "services/AdmobAdsManager.h"
#include "support/SimulatedAds.h"
#include "support/TestWorld.h"

namespace {

/// The free-entry popup over the ad network on this machine, with a player 30 coins short of
/// nothing: the fee is 50. The popup has no menu behind it (so no waiting screen).
class FreeEntry : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        PreferenceManager::SetCurrentBalance(30);
    }
    /// The ad object, a rewarded video asked for a second before the popup opens.
    void Open() {
        ads = testsupport::PlaceSimulatedAds<AdmobAdsManager>(*w);
        // The request goes out a second ahead so that its answer, filled or not, is known by the
        // time a test presses the button.
        ads->LoadRewardedVideo();
        w->Step(1.0);
        noVideo = w->CreateGameObject("VideoNotAvailablePopUp");
        noVideo->SetActive(false);
        GameObject* popup = w->CreateGameObject("FreeMultiplayerPopup");
        // The popup stays off until its field is wired, since its enable already logs the Show
        // event and the handler must be complete by then.
        popup->SetActive(false);
        handler = popup->AddComponent<FreeMultiplayerEntryHandler>();
        handler->VideoNotAvailablePopUp = noVideo;
        popup->SetActive(true);
        w.Frame();
    }
    // Counts design events whose id matches in full; each comparison adds 0 or 1. Exact counts let
    // the tests notice an event logged twice.
    int Count(const std::string& id) {
        int n = 0;
        for (const auto& e : events()) n += e.kind == platform::sdk::AnalyticsEventKind::Design && e.eventId == id;
        return n;
    }

    testing_support::TestWorld w;
    AdmobAdsManager* ads = nullptr;
    GameObject* noVideo = nullptr;
    FreeMultiplayerEntryHandler* handler = nullptr;
};

class FreeEntryVideo : public FreeEntry, public ::testing::WithParamInterface<testsupport::RewardCase> {};

// Test names may hold letters, digits and underscores, so other characters of a case's name are
// replaced: "a b" becomes "a_b". Two cases must not end up with the same name.
INSTANTIATE_TEST_SUITE_P(Cases, FreeEntryVideo, ::testing::ValuesIn(testsupport::RewardCases()),
                         [](const auto& info) {
                             std::string name;
                             for (char ch : std::string(info.param.name)) name += std::isalnum(ch) ? ch : '_';
                             return name;
                         });

TEST_P(FreeEntryVideo, OnlyAWatchedVideoPaysTheEntryAndNoCoinIsTaken) {
    const testsupport::RewardCase& c = GetParam();
    // Scripted first, because Open makes the request that this outcome answers.
    testsupport::ScriptRewardCase(c);
    Open();
    ASSERT_EQ(ads->IsRewardedAdReady(), c.fill);
    EXPECT_EQ(Count("Menu:Multiplayer:FreeEntryMultiplayer:Show"), 1);
    handler->FreeMultiplayerEntryPressed();
    w->Step(3.0);  // the scripted video plays out

    // The case gives the number of rewards, so the event counts are compared with it directly,
    // while the flags need just yes or no.
    const bool paid = c.pays > 0;
    EXPECT_EQ(CentralVariables::WatchRewardedVideoToPlay, paid);
    EXPECT_EQ(CentralVariables::GAME_TYPE == CentralVariables::gType::multi, paid);
    EXPECT_EQ(Count("Menu:Multiplayer:FreeEntryMultiplayer:ReceivedFreeEntry"), c.pays);
    EXPECT_EQ(Count("Menu:Multiplayer:FreeEntryMultiplayer:LoadScene"), c.pays);
    // Logged when a video was there to start, even if the player then earns nothing from it.
    EXPECT_EQ(Count("Menu:Multiplayer:FreeEntryMultiplayer:GetFreeEntry"), c.fill ? 1 : 0);
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 30) << "a video gives an entry, not coins";
    // Without a video the popup says so, closes and asks for the next one.
    EXPECT_EQ(noVideo->activeSelf(), !c.fill);
    EXPECT_EQ(handler->gameObject().activeSelf(), c.fill);
    EXPECT_EQ(Count("Menu:Multiplayer:FreeEntryMultiplayer:Cancel"), c.fill ? 0 : 1);
}

// The balance is judged when the reward arrives, not when the button is pressed. The reward is
// still counted, but 60 coins cover the fee of 50, so the flag for a video-paid game stays off;
// with the fixture's 30 coins it would be set.
TEST_F(FreeEntry, APlayerWhoReachedTheFeeDuringTheVideoPaysAsUsual) {
    Open();
    handler->FreeMultiplayerEntryPressed();
    PreferenceManager::SetCurrentBalance(60);  // a purchase while the video plays
    w->Step(6.0);
    EXPECT_EQ(Count("Menu:Multiplayer:FreeEntryMultiplayer:ReceivedFreeEntry"), 1);
    EXPECT_FALSE(CentralVariables::WatchRewardedVideoToPlay);
}

TEST_F(FreeEntry, TheCloseButtonHidesThePopup) {
    Open();
    handler->ClosePressed();
    EXPECT_FALSE(handler->gameObject().activeSelf());
    EXPECT_EQ(Count("Menu:Multiplayer:FreeEntryMultiplayer:Cancel"), 1);
    // Activating the object again runs its enable once more, which is where the opening is
    // counted.
    handler->gameObject().SetActive(true);
    EXPECT_EQ(Count("Menu:Multiplayer:FreeEntryMultiplayer:Show"), 2) << "each opening is counted";
}

}  // namespace
