/*
 * Checks the static game state of Constant and CentralVariables, and the analytics helpers that
 * depend on it. The reset tests overwrite the statics, call ResetGameStatics and compare the
 * fields with their initial values. The helper tests set the episode and the build flag, call a
 * helper, then read back both the debug log and the recorded analytics events. The fixture resets
 * the statics, the log and the analytics service before a test starts, so tests may write these
 * globals without restoring them.
 */
#include <functional>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"

namespace {

using platform::sdk::AnalyticsEventKind;
using platform::sdk::ProgressionStatus;
using platform::sdk::ResourceFlow;

class ConstantTest : public GameCoreFixture {};

// Numbers and flags are first moved away from their initial values, so a field that the reset
// forgets keeps its old value and fails below. A new changeable field needs a line on both sides
// of ResetGameStatics, otherwise its check would pass without proving anything.
TEST_F(ConstantTest, ResetPutsEveryChangeableFieldBackToItsInitialValue) {
    Constant::CurrLevel = 9;
    Constant::currentEpisode = 3;
    Constant::CurrEP = 4;
    Constant::ReplayLevel = 2;
    Constant::levelValue = 5;
    Constant::HintCount = 3;
    Constant::InstructionsCount = 7;
    Constant::previousInstructionIndex = 6;
    Constant::isCinematicEnd = true;
    Constant::LevelWinFailDone = true;
    Constant::objectsCounter = 4;
    Constant::playIteration = 8;
    Constant::teaserModeEnterance = Constant::EnterTeaserModeByRad;
    Constant::ShouldInitializeGA = true;
    Constant::canLog = true;
    Constant::isAmazonBuild = true;
    Constant::GiftBoxLocationIndex = {1, 2, 3};
    Constant::GiftBoxLocationIndexForTutorialLevel1 = 2;
    Constant::IsGiftBoxAlreadyCollected = Constant::IsSilverBoxCollected = true;
    Constant::IsGoldBoxCollected = Constant::IsPlatinumBoxCollected = true;
    Constant::Count = 5;

    ResetGameStatics();

    EXPECT_EQ(Constant::CurrLevel, 0);
    // The episode fields start at 1, not 0, because 0 is itself an episode with its own objective
    // list. A reset that simply zeroed the class would fail here.
    EXPECT_EQ(Constant::currentEpisode, 1);
    EXPECT_EQ(Constant::CurrEP, 1);
    EXPECT_EQ(Constant::ReplayLevel, 0);
    EXPECT_EQ(Constant::levelValue, 1);
    EXPECT_EQ(Constant::HintCount, 0);
    EXPECT_EQ(Constant::InstructionsCount, 0);
    EXPECT_EQ(Constant::previousInstructionIndex, 0);
    EXPECT_FALSE(Constant::isCinematicEnd);
    EXPECT_FALSE(Constant::LevelWinFailDone);
    EXPECT_EQ(Constant::objectsCounter, 0);
    EXPECT_EQ(Constant::playIteration, 0);
    EXPECT_EQ(Constant::teaserModeEnterance, "");
    EXPECT_FALSE(Constant::ShouldInitializeGA);
    EXPECT_FALSE(Constant::canLog);
    EXPECT_FALSE(Constant::isAmazonBuild);
    // The extra parentheses keep the commas of the array type and its values from being read as
    // further macro arguments.
    EXPECT_EQ(Constant::GiftBoxLocationIndex, (std::array<int, 3>{-1, -1, -1}));
    EXPECT_EQ(Constant::GiftBoxLocationIndexForTutorialLevel1, -1);
    // The four flags are joined with "or", so one flag left set is enough to fail, though the
    // message won't tell which.
    EXPECT_FALSE(Constant::IsGiftBoxAlreadyCollected || Constant::IsSilverBoxCollected ||
                 Constant::IsGoldBoxCollected || Constant::IsPlatinumBoxCollected);
    EXPECT_EQ(Constant::Count, 1);
}

// Zeroing is not enough for these fields either: none of gType and None of MP_MODE both have the
// number 2, while 0 would mean single and Theif.
TEST_F(ConstantTest, ResetPutsThePlayTypeAndMatchStateBack) {
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    CentralVariables::GAME_MODE = CentralVariables::MP_MODE::Theif;
    CentralVariables::isLocalMultiplayer = true;
    CentralVariables::MULTIPLAYER_TYPE = CentralVariables::MP_TYPE::PrivateMatch;
    CentralVariables::Tutorial_Step = CentralVariables::MP_TS::Escape;
    CentralVariables::Curr_Mission_State = CentralVariables::Mission_State::Caught;
    CentralVariables::WatchRewardedVideoToPlay = true;
    CentralVariables::MISSION_OBJECTIVE = "Escape";
    CentralVariables::FacebookRequestTimeOutValue = 5;
    CentralVariables::CallBacks::Connecting = "Connecting";
    CentralVariables::CallBacks::Disconnected = "Disconnected";

    ResetGameStatics();

    EXPECT_EQ(CentralVariables::GAME_TYPE, CentralVariables::gType::none);
    EXPECT_EQ(CentralVariables::GAME_MODE, CentralVariables::MP_MODE::None);
    EXPECT_FALSE(CentralVariables::isLocalMultiplayer);
    EXPECT_EQ(CentralVariables::MULTIPLAYER_TYPE, CentralVariables::MP_TYPE::None);
    EXPECT_EQ(CentralVariables::Tutorial_Step, CentralVariables::MP_TS::ReachRoom);
    EXPECT_EQ(CentralVariables::Curr_Mission_State, CentralVariables::Mission_State::PreLaunch);
    EXPECT_FALSE(CentralVariables::WatchRewardedVideoToPlay);
    EXPECT_EQ(CentralVariables::MISSION_OBJECTIVE, "");
    // The timeout returns to 180, so this also tells a real reset from plain zeroing.
    EXPECT_EQ(CentralVariables::FacebookRequestTimeOutValue, 180);
    EXPECT_EQ(CentralVariables::CallBacks::Connecting, "");
    EXPECT_EQ(CentralVariables::CallBacks::Disconnected, "");
}

// Pairs the printed name with the underlying number, so a single comparison catches both a renamed
// and a renumbered enumerator. The enum type is deduced from the argument, which lets one table
// mix several enums.
template <typename E>
std::pair<std::string, int> NameAndValue(E e) {
    return {platform::EnumName(e), static_cast<int>(e)};
}

// Pins spelling and order together. Inserting an enumerator before none in gType would move it
// from 2 to 3 and fail, and so would respelling Theif, since the printed name follows the
// identifier.
TEST_F(ConstantTest, MatchEnumerationsPrintTheirNames) {
    using CV = CentralVariables;
    struct Case {
        std::pair<std::string, int> actual;
        std::pair<std::string, int> expected;
    };
    const std::vector<Case> cases = {
        {NameAndValue(CV::gType::single), {"single", 0}},
        {NameAndValue(CV::gType::multi), {"multi", 1}},
        {NameAndValue(CV::gType::none), {"none", 2}},
        {NameAndValue(CV::MP_MODE::Theif), {"Theif", 0}},
        {NameAndValue(CV::MP_MODE::None), {"None", 2}},
        {NameAndValue(CV::MP_TYPE::PrivateMatch), {"PrivateMatch", 1}},
        {NameAndValue(CV::MP_TS::Escape), {"Escape", 2}},
        {NameAndValue(CV::Mission_State::Caught), {"Caught", 3}},
        {NameAndValue(CV::Mission_State::Left), {"Left", 5}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// ObjectivesOfEpisode hands out a pointer to the episode's list, or null when the episode has
// none, so callers have to test it before use. Lists exist for episodes 0 to 3.
TEST_F(ConstantTest, LevelObjectivesArePickedByEpisode) {
    struct Case {
        int episode;
        std::size_t count;
    };
    for (const Case& c : std::vector<Case>{{1, 14}, {2, 5}, {3, 5}, {0, 3}}) {
        const auto* list = Constant::Levels::ObjectivesOfEpisode(c.episode);
        // Must be an ASSERT, because the lines after it dereference the pointer.
        ASSERT_NE(list, nullptr) << c.episode;
        EXPECT_EQ(list->size(), c.count) << c.episode;
        for (const std::string& text : *list) EXPECT_FALSE(text.empty()) << c.episode;
    }
    // Covers both sides of the range: 4 is the first number past the last list and -1 lies below
    // the first one.
    for (int episode : {4, 5, -1}) EXPECT_EQ(Constant::Levels::ObjectivesOfEpisode(episode), nullptr) << episode;

    // Episode 0 reuses texts of episodes 2 and 3.
    EXPECT_EQ(Constant::Levels::levelObjectivesEP0[1], Constant::Levels::levelObjectivesEP2[4]);
    // Entries 0, 1 and 2 of episode 0 match entries 2 and 4 of episode 2 and entry 1 of episode 3.
    // Rewording one of these texts means changing its twin too.
    EXPECT_EQ(Constant::Levels::levelObjectivesEP0[0], Constant::Levels::levelObjectivesEP2[2]);
    EXPECT_EQ(Constant::Levels::levelObjectivesEP0[2], Constant::Levels::levelObjectivesEP3[1]);
    // The literals pin the ends of the lists, index 0 and 13 of the 14 texts and index 4 of the 5,
    // so a shifted or dropped entry shows up even if the count is right.
    EXPECT_EQ(Constant::Levels::levelObjectivesEP1[0], "找到捕鼠器并把它放在桌子上.");
    EXPECT_EQ(Constant::Levels::levelObjectivesEP1[13], "Vexa一直在不耐烦地等待她的包裹到达！让她再等一会儿好吗？");
    EXPECT_EQ(Constant::Levels::levelObjectivesEP3[4], "让我们确保Vexa在新的一年里响个不停！字面上");
}

// One table row. The helper call is stored as a function rather than made while the table is
// built, because the loop has to clear the log and set the episode first.
struct HelperCase {
    const char* name;
    // Written to Constant::currentEpisode before the call; the progression helper appends it to
    // its second name, so "Episode" with 2 becomes "Episode2".
    int episode;
    std::function<void()> call;
    std::string debugLine;
    std::function<void(const platform::sdk::AnalyticsEvent&)> checkEvent;
};

// The line and the event are checked separately because they carry different parts: a progression
// line leaves out "Neighbour" and the score, which only the event holds.
TEST_F(ConstantTest, AnalyticsHelpersWriteTheirDebugLineAndSendOneEvent) {
    const std::vector<HelperCase> cases = {
        {"design", 1, [] { Constant::LogDesignEvent("ObjectiveScreen:PlayTap"); },
         "event Is:: ObjectiveScreen:PlayTap",
         [](const auto& e) {
             EXPECT_EQ(e.kind, AnalyticsEventKind::Design);
             EXPECT_EQ(e.eventId, "ObjectiveScreen:PlayTap");
         }},
        {"level reward", 1,
         [] {
             Constant::LogResourceEvent(ResourceFlow::Source, "金币", Constant::REWARDS::LEVELCOMPLETECOINS,
                                        Constant::LevelComplete, Constant::LevelComplete);
         },
         "resource:: Source::金币:50:LevelComplete:LevelComplete",
         [](const auto& e) {
             EXPECT_EQ(e.kind, AnalyticsEventKind::Resource);
             EXPECT_EQ(e.flow, ResourceFlow::Source);
             EXPECT_EQ(e.currency, "金币");
             // Exact float comparison works here since 50 and 2.5 have exact binary forms. In the
             // debug lines they appear as "50" and "2.5", without padding zeros.
             EXPECT_EQ(e.amount, 50.0f);
             EXPECT_EQ(e.itemType, "LevelComplete");
             EXPECT_EQ(e.itemId, "LevelComplete");
         }},
        {"fractional sink", 1,
         [] { Constant::LogResourceEvent(ResourceFlow::Sink, Constant::Currency_Star, 2.5f, "LevelUnlock", "x"); },
         "resource:: Sink::Stars:2.5:LevelUnlock:x",
         [](const auto& e) {
             EXPECT_EQ(e.flow, ResourceFlow::Sink);
             EXPECT_EQ(e.amount, 2.5f);
             EXPECT_EQ(e.itemId, "x");
         }},
        {"progression start", 2,
         [] {
             Constant::LogProgressionEvent(ProgressionStatus::Start, Constant::World, Constant::Point,
                                           Constant::Phase + "5", 0);
         },
         "Prog:: Start:Episode2:Mission5",
         [](const auto& e) {
             EXPECT_EQ(e.kind, AnalyticsEventKind::Progression);
             EXPECT_EQ(e.status, ProgressionStatus::Start);
             EXPECT_EQ(e.progression01, "Neighbour");
             EXPECT_EQ(e.progression02, "Episode2");
             EXPECT_EQ(e.progression03, "Mission5");
             EXPECT_EQ(e.score, 0);
         }},
        {"progression complete", 1,
         [] { Constant::LogProgressionEvent(ProgressionStatus::Complete, "Neighbour", "Episode", "Mission3", 0); },
         "Prog:: Complete:Episode1:Mission3",
         [](const auto& e) {
             EXPECT_EQ(e.status, ProgressionStatus::Complete);
             EXPECT_EQ(e.progression02, "Episode1");
         }},
        {"progression fail in episode 0", 0,
         [] { Constant::LogProgressionEvent(ProgressionStatus::Fail, "Neighbour", "Episode", "Mission1", 4); },
         "Prog:: Fail:Episode0:Mission1",
         [](const auto& e) {
             EXPECT_EQ(e.status, ProgressionStatus::Fail);
             // Episode 0 is appended like any other number and not treated as unset.
             EXPECT_EQ(e.progression02, "Episode0");
             EXPECT_EQ(e.score, 4);
         }},
    };
    for (const HelperCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so without clearing the log and the events here the
        // second row would find two of each.
        platform::Log::Clear();
        platform::sdk::Analytics::Current().ClearEvents();
        Constant::currentEpisode = c.episode;
        Constant::canLog = false;  // the helpers' lines are not gated
        c.call();
        // ASSERT again, as the next lines read element 0.
        ASSERT_EQ(platform::Log::Lines().size(), 1u);
        EXPECT_EQ(platform::Log::Lines()[0].text, c.debugLine);
        EXPECT_EQ(platform::Log::Lines()[0].level, platform::LogLevel::Debug);
        ASSERT_EQ(events().size(), 1u);
        c.checkEvent(events()[0]);
    }
}

// The flag has to stop the debug line as well as the event, in all three helpers.
TEST_F(ConstantTest, AnAmazonBuildSendsAndWritesNothing) {
    Constant::isAmazonBuild = true;
    Constant::LogDesignEvent("Splash");
    Constant::LogResourceEvent(ResourceFlow::Source, "金币", 50, "RewardedVid", "RewardedVid");
    Constant::LogProgressionEvent(ProgressionStatus::Start, "Neighbour", "Episode", "Mission1", 0);
    EXPECT_TRUE(platform::Log::Lines().empty());
    EXPECT_TRUE(events().empty());

    // Sending the same event with the flag off proves that the flag caused the silence, and that
    // it is read on each call instead of once at start.
    Constant::isAmazonBuild = false;
    Constant::LogDesignEvent("Splash");
    EXPECT_EQ(events().size(), 1u);
}

}  // namespace
