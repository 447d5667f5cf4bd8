// Two game processes and a room server on loopback (scripts/play-online), each from a fresh
// store with its own input script, bounded by the script's own deadline (it kills what it
// started by PID, on failure too): the match's ways to an end, and the network test scene.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

/// Runs scripts/play-online; its exit code, and in `out` the lines that tell how it went (its
/// complaints, the results and the network lines), or with `all` every line it printed.
int PlayOnline(const std::string& options, std::string& out, bool all = false) {
    const std::filesystem::path build = std::filesystem::path(PRANKLORE_RUNNER).parent_path().parent_path().parent_path();
    char log[] = "/tmp/pranklore-online-XXXXXX";
    const int fd = mkstemp(log);
    if (fd < 0) return -1;
    close(fd);
    const std::string command = "BUILD_DIR='" + build.string() + "' '" + PRANKLORE_SOURCE_DIR +
                                "/scripts/play-online' " + options + " >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (all || line.find("play-online") != std::string::npos || line.find("match   ") != std::string::npos ||
            line.find(" net ") != std::string::npos || line.find("MatchEnd") != std::string::npos)
            out += line + "\n";
    std::remove(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct OnlineCase {
    const char* name;
    const char* options;
    friend void PrintTo(const OnlineCase& c, std::ostream* os) { *os << c.options; }
};

// What each run must show is checked by play-online itself (its exit code): a match to its end
// with one winner and one loser on their result screens, both avatars seen moving; the test
// scene's roles, cubes and values; a killed player reported gone and the match won on that.
const OnlineCase kCases[] = {
    {"AQuickMatchIsPlayedToItsEnd", "--match quick"},
    // At the pace two people play: every wait of the script scales with it.
    {"AQuickMatchIsPlayedToItsEndInRealTime", "--match quick --realtime 1"},
    // A token server: the quick match's players never log in and play as guests; the private
    // match's host logs in on the match screens and the friend on the menu's social panel.
    {"AQuickMatchUnderATokenServerAdmitsPlayersWhoNeverLoggedIn", "--match quick --auth tokens"},
    {"APrivateMatchUnderATokenServerAdmitsBothLogins", "--match private --auth tokens"},
    // The host's link is slow: its first connection is still on its way when it turns the
    // screens to a private match and logs in, so the room is made on the connection that
    // carries the login, not on the search's; that one is made only after his Invite, which
    // goes once the room is there.
    {"APrivateMatchOverASlowLinkUnderATokenServerAdmitsBothLogins",
     "--match private --auth tokens --lag-first 400 --lag-from-start"},
    // Log in pressed again a minute later: the room stays, and the invitation names it.
    {"ASecondLoginKeepsThePrivateRoomTheInvitationNames", "--match relogin"},
    // A friend with no coins: offered the menu's free entry, he stays out of the room.
    {"AFriendShortOfTheFeeIsOfferedTheFreeEntryInsteadOfTheMatch", "--match short"},
    {"TheThiefTakesTheBoxAndEscapesTheTeacher", "--match escape"},
    {"ARematchAcceptedOnBothSidesIsPlayedToItsEnd", "--match rematch"},
    // Also: the room was the host's unlisted private one, named in the invitation, joined by name.
    {"AFriendInvitedToAPrivateRoomJoinsItByNameAndPlaysItToItsEnd", "--match private"},
    // The host cancelled before the friend opened the invitation: told so in the menu, no bot match.
    {"AnInvitationWhoseRoomHasEndedSaysSoInTheMenuInsteadOfAMatch", "--match gone"},
    {"APlayerKilledMidMatchLeavesTheOtherTheWin", "--match quick --kill-second-after 0.3"},
    {"TheNetworkTestSceneRunsBetweenTwoProcesses", "--scene NetworkTest --seconds 10"},
    {"APlayerKilledInTheTestSceneIsReportedGone", "--scene NetworkTest --seconds 10 --kill-second-after 2"},
};

struct OnlineTest : ::testing::TestWithParam<OnlineCase> {};

TEST_P(OnlineTest, PlaysBetweenTwoProcesses) {
    std::string out;
    EXPECT_EQ(PlayOnline(GetParam().options, out), 0) << "scripts/play-online " << GetParam().options << "\n" << out;
}

INSTANTIATE_TEST_SUITE_P(Loopback, OnlineTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OnlineCase>& info) { return std::string(info.param.name); });

/// One run's two games as play-online printed them: each line of a game's timeline and summary.
struct TwoGames {
    std::vector<std::string> first, second;

    static TwoGames Of(const std::string& out) {
        TwoGames g;
        std::size_t at = 0;
        while (at < out.size()) {
            std::size_t end = out.find('\n', at);
            if (end == std::string::npos) end = out.size();
            const std::string line = out.substr(at, end - at);
            if (line.rfind("first  | ", 0) == 0) g.first.push_back(line.substr(9));
            if (line.rfind("second | ", 0) == 0) g.second.push_back(line.substr(9));
            at = end + 1;
        }
        return g;
    }
};

/// The lines of `lines` in which `pattern` is found.
std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& pattern) {
    const std::regex re(pattern);
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (std::regex_search(line, re)) found.push_back(line);
    return found;
}

bool Has(const std::vector<std::string>& lines, const std::string& pattern) { return !Matching(lines, pattern).empty(); }

/// The lines of `lines` after the first in which `pattern` is found (none when it is not).
std::vector<std::string> After(const std::vector<std::string>& lines, const std::string& pattern) {
    const std::regex re(pattern);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (std::regex_search(lines[i], re)) return {lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end()};
    return {};
}

/// A player who cancelled the matchmaking popup is in no room any more: in the menu nothing of
/// a match reaches him, and he hung up.
void CancelledAndGone(const std::vector<std::string>& lines) {
    ASSERT_TRUE(Has(lines, "design +Multiplayer:Connect:Cancel$")) << "he pressed Cancel";
    const std::vector<std::string> after = After(lines, "design +Multiplayer:Connect:Cancel$");
    EXPECT_TRUE(Has(after, "scene +Menu$"));
    EXPECT_TRUE(Has(after, "net +disconnected \\(DisconnectByClient\\)")) << "Cancel hangs up, as Home does";
    EXPECT_FALSE(Has(after, "net +(received|created|player entered)")) << "the match reached him in the menu";
}

/// The teacher whose thief went home: her win on that account, and the fee kept paid (the
/// start-up check, which looks for an avatar missing at the start, gives nothing back over a
/// result). Level 1's 50, the fee taken, the win's 70.
void TeacherWonByTheLeaveWithoutARefund(const TwoGames& g) {
    EXPECT_TRUE(Has(g.second, "^  match +won, Left, online as Neighbor$"));
    EXPECT_FALSE(Has(g.second, "Multiplayer:Error:Code")) << "the start-up check ran over the result";
    EXPECT_TRUE(Has(g.second, "^  coins +.*, balance 70$")) << "a refund on top of the win";
}

/// The game time of the first line in which `pattern` is found ("  12.345s  design  ...").
std::optional<double> TimeOf(const std::vector<std::string>& lines, const std::string& pattern) {
    const std::vector<std::string> found = Matching(lines, pattern);
    if (found.empty()) return std::nullopt;
    return std::strtod(found.front().c_str(), nullptr);
}

/// How far into the match's start `what` came on one side: its time after the match was found.
std::optional<double> AfterMatchFound(const std::vector<std::string>& lines, const std::string& what) {
    const auto found = TimeOf(lines, "design +Multiplayer:MatchFound:");
    const auto at = TimeOf(lines, what);
    if (!found || !at) return std::nullopt;
    return *at - *found;
}

// Two players as players play, each with input scripts of its own (content/scripts), and what
// each game's timeline must show; play-online itself only ends them by its deadline.
struct PairCase {
    const char* name;
    const char* options;
    void (*check)(const TwoGames&);
    friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.options; }
};

const PairCase kPairCases[] = {
    {"TheSinglePlayPauseIsNotOnTheMatchScreenAndTheMatchPauseStopsNoTime",
     "--pair online_pause_thief online_match_teacher",
     [](const TwoGames& g) {
         EXPECT_TRUE(Has(g.first, "no object at HUD/PauseButton")) << "the single-play pause button is off in a match";
         EXPECT_TRUE(Has(g.first, "design +Multiplayer:Pause:Show")) << "the match's own pause opened";
         EXPECT_TRUE(Has(g.first, "^  match +lost, Caught, online as Theif$")) << "he saw his result";
         EXPECT_TRUE(Has(g.second, "^  match +won, Caught, online as Neighbor$"));
     }},
    {"ADeclinedRematchReachesTheAskerAtOnce", "--pair online_decline_thief online_decline_teacher",
     [](const TwoGames& g) {
         const auto asked = TimeOf(g.second, "net +sent ReplayConfirmationPopup\\(\\)");
         const auto no = TimeOf(g.second, "design +Multiplayer:Rematch:InviteResponse:No");
         ASSERT_TRUE(asked) << "the teacher asked for a rematch";
         ASSERT_TRUE(no) << "the thief's \"no\" never reached the teacher";
         // She would see the response popup after 15 s anyway; the answer comes well before.
         EXPECT_LT(*no - *asked, 8.0);
         EXPECT_TRUE(Has(g.first, "design +Multiplayer:Rematch:Declined$"));
     }},
    {"TheTeachersTrapOkWaitsForTheSharedCountAndHerStartIsNeverRefunded",
     "--pair online_match_thief online_traps_teacher",
     [](const TwoGames& g) {
         EXPECT_TRUE(Has(g.second, "net +sent SpawnTrapsRemote\\(0\\)")) << "she armed a trap and pressed OK";
         const auto hers = AfterMatchFound(g.second, "design +Multiplayer:MatchStart:Teacher");
         const auto his = AfterMatchFound(g.first, "design +Multiplayer:MatchStart:Theif");
         ASSERT_TRUE(hers && his);
         EXPECT_NEAR(*hers, *his, 0.5) << "both start when the count they share ends";
         EXPECT_FALSE(Has(g.second, "Multiplayer:Error:Code")) << "her start-up check found the thief";
         EXPECT_TRUE(Has(g.second, "^  match +won, Caught, online as Neighbor$"));
         // 50 from the first level, the fee taken, the win's 70: no refund on top.
         EXPECT_TRUE(Has(g.second, "^  coins +.*, balance 70$"));
     }},
    // Frozen longer than the server's heartbeat and its transport's give-up after it, so the
    // server has forgotten him and tells him nothing when he comes back.
    {"AThiefTheServerDroppedLosesByHisConnectionAndIsNotPaid",
     "--pair online_escape_thief online_escape_teacher --stop-first-after 0.5:8",
     [](const TwoGames& g) {
         EXPECT_TRUE(Has(g.second, "^  match +won, Left, online as Neighbor$"));
         EXPECT_TRUE(Has(g.first, "net +disconnected \\((ServerTimeout|DisconnectByServer)\\)")) << "he noticed";
         EXPECT_TRUE(Has(g.first, "^  match +lost, Left, online as Theif$"));
         EXPECT_FALSE(Has(g.first, "MultiplayerRewardForTheif")) << "a match the server ended pays nothing";
     }},
    // His leave 1.2 wall seconds late keeps his room listed about 10 game seconds past the bot's
    // start; the late teacher comes in the middle of that.
    {"AJoinArrivingAsTheBotMatchStartsIsRefusedAndTheFeeTakenOnce",
     "--pair online_match_bot online_late_teacher --lag-first 1200",
     [](const TwoGames& g) {
         // The join must have come after the bot match began, or this run shows nothing.
         const auto bot = TimeOf(g.first, "design +Multiplayer:Connect:BotFound");
         const auto joined = TimeOf(g.first, "net +player entered: ");
         ASSERT_TRUE(bot && joined) << "the late player's join never reached the first";
         ASSERT_GE(*joined, *bot);
         EXPECT_EQ(Matching(g.first, "design +Multiplayer:MatchFound:").size(), 1u);
         EXPECT_EQ(Matching(g.first, "resource +Sink 金币 50 MultiplayerFees").size(), 1u) << "one fee";
         EXPECT_FALSE(Has(g.first, "Multiplayer:MatchStart:Teacher|Multiplayer:MatchStart:Theif"));
         EXPECT_TRUE(Has(g.first, "^  match +lost, Caught, against the bot$")) << "the bot match plays to its end";
         EXPECT_FALSE(Has(g.first, "no level-fail camera")) << "the bot's catch finds its camera";
         EXPECT_TRUE(Has(g.second, "net +player left: ")) << "the late player was left alone";
     }},
    {"TheThiefIsToldToCollectTheBoxAndThenToEscape", "--pair online_escape_thief online_escape_teacher",
     [](const TwoGames& g) {
         const auto collect = TimeOf(g.first, "text +assistant: Collect the GiftBox\\.$");
         const auto escape = TimeOf(g.first, "text +assistant: Now Escape from House\\.$");
         ASSERT_TRUE(collect && escape);
         EXPECT_LT(*collect, *escape);
         EXPECT_TRUE(Has(g.first, "^  match +won, Escaped, online as Theif$"));
         EXPECT_FALSE(Has(g.second, "text +assistant: ")) << "the cues are the thief's";
     }},
    {"AfterARefusedLoginInviteSendsNoInvitationAndSaysWhy",
     "--pair online_refused_host online_match_bot --auth tokens --refuse-first-login",
     [](const TwoGames& g) {
         EXPECT_TRUE(Has(g.first, "net +authentication failed: ")) << "the server refused his login";
         EXPECT_TRUE(Has(g.first, "input +click MatchSet/MatchScreens/WaitingPopup/InviteButton"));
         EXPECT_TRUE(Has(g.first, "Invitation not sent: no private room")) << "an invitation that names no room";
     }},
    // After his online match the thief goes home and, with nobody else searching, plays the
    // bot, who catches him where he stands at his spawn, as in a first match.
    {"ABotMatchAfterAnOnlineMatchIsLostToTheBotsCatch",
     "--pair online_then_bot_thief online_match_teacher --seconds 300",
     [](const TwoGames& g) {
         EXPECT_TRUE(Has(g.first, "^  match +lost, Caught, online as Theif$"));
         EXPECT_TRUE(Has(g.first, "^  match +lost, Caught, against the bot$"));
         const auto start = TimeOf(g.first, "design +Multiplayer:BotMatchStart:Theif");
         const auto caught = TimeOf(g.first, "design +Multiplayer:BotMatchEnd:Neighbor:Caught");
         ASSERT_TRUE(start && caught);
         EXPECT_LT(*caught - *start, 20.0) << "the bot took long to reach a thief at his spawn";
         EXPECT_FALSE(Has(g.first, "Multiplayer:Bot:MatchDraw"));
     }},
    // The start-up check is 5 s into the match: the thief goes home before it and after it.
    {"AThiefWhoGoesHomeBeforeTheStartUpCheckLeavesTheTeacherHerWinAndHerFee",
     "--pair online_home_thief online_match_teacher",
     [](const TwoGames& g) {
         const auto start = TimeOf(g.second, "design +Multiplayer:MatchStart:Teacher");
         const auto end = TimeOf(g.second, "design +Multiplayer:MatchEnd:Neighbor:Left");
         ASSERT_TRUE(start && end);
         ASSERT_LT(*end - *start, 5.0) << "he left before her check";
         TeacherWonByTheLeaveWithoutARefund(g);
     }},
    {"AThiefWhoGoesHomeAfterTheStartUpCheckLeavesTheTeacherHerWinAndHerFee",
     "--pair online_home_late_thief online_match_teacher",
     [](const TwoGames& g) {
         const auto start = TimeOf(g.second, "design +Multiplayer:MatchStart:Teacher");
         const auto end = TimeOf(g.second, "design +Multiplayer:MatchEnd:Neighbor:Left");
         ASSERT_TRUE(start && end);
         ASSERT_GT(*end - *start, 5.0) << "he left after her check";
         TeacherWonByTheLeaveWithoutARefund(g);
     }},
    // Cancel in the search: his room goes with him, so the next player to search makes his own
    // room and, with nobody else online, plays the bot, rather than joining an empty room.
    {"ACancelDuringTheSearchLeavesNoRoomForTheNextSearcher",
     "--pair online_cancel_search_host online_cancel_search_guest",
     [](const TwoGames& g) {
         CancelledAndGone(g.first);
         EXPECT_TRUE(Has(g.second, "design +Multiplayer:Connect:BotFound$"));
         EXPECT_FALSE(Has(g.second, "design +Multiplayer:Connect:MatchFound$")) << "he was matched with nobody";
         EXPECT_FALSE(Has(g.second, "net +joined room .*\\),  \\(")) << "he joined the cancelled player's room";
         EXPECT_FALSE(Has(g.second, "Multiplayer:Error:Code"));
     }},
    // Cancel in the versus intro: the opponent is told at once and wins by the leave, as when
    // one goes home before the match starts.
    {"ACancelDuringTheVersusIntroLeavesTheOpponentTheWin",
     "--pair online_cancel_intro_thief online_cancel_intro_teacher",
     [](const TwoGames& g) {
         CancelledAndGone(g.first);
         EXPECT_TRUE(Has(g.second, "^  match +won, Left, online as Neighbor$"));
         const auto end = AfterMatchFound(g.second, "design +Multiplayer:MatchEnd:Neighbor:Left");
         ASSERT_TRUE(end) << "the teacher was never told";
         EXPECT_LT(*end, 8.0) << "told only long after the cancel";
         EXPECT_FALSE(Has(g.second, "MatchDraw"));
         EXPECT_TRUE(Has(g.second, "^  coins +.*, balance 70$")) << "level 1's 50, the fee, the win's 70";
     }},
    // The thief takes the box and escapes twice, the second time in the rematch: its box came back
    // whole, and the cue line starts the rematch afresh, so it tells him the way out once more.
    {"ARematchAfterTheBoxWasTakenIsWonByEscapingAgain",
     "--pair online_escape_rematch_thief online_escape_rematch_teacher --seconds 330",
     [](const TwoGames& g) {
         EXPECT_EQ(Matching(g.first, "^  match +won, Escaped, online as Theif$").size(), 2u);
         EXPECT_EQ(Matching(g.second, "^  match +lost, Escaped, online as Neighbor$").size(), 2u);
         const std::vector<std::string> rematch = After(g.first, "design +Multiplayer:Rematch:Start$");
         EXPECT_TRUE(Has(rematch, "design +Multiplayer:1_GiftboxCollected:")) << "the box was taken again";
         EXPECT_TRUE(Has(rematch, "text +assistant: Now Escape from House\\.$"))
             << "the rematch began with the last match's cue still up";
     }},
    // The teacher opens the closed kitchen door with the match's one interact button and walks
    // through; the thief's side works the same door.
    {"TheTeacherOpensADoorWithTheInteractButtonOnBothSides", "--pair online_match_thief online_door_teacher",
     [](const TwoGames& g) {
         EXPECT_TRUE(Has(g.second, "interactWithDoorLocal ___ .* __ Teacher\\(Clone\\)$")) << "she worked the door";
         EXPECT_FALSE(Has(g.second, "Input script: gave up")) << "she walked into the shut door";
         EXPECT_TRUE(Has(g.second, "input +walk to \\(2, 4\\.7\\)$")) << "she got through into the kitchen";
         EXPECT_TRUE(Has(g.first, "interactWithDoor ___ .* __ KitchenDoor$")) << "the thief's side never heard of it";
     }},
    // Both ask; the thief takes the teacher's invitation. The rematch ends the wait of his own,
    // so no "not taken" popup comes over it (whose Home would hand her a win by the leave), and
    // each side is charged once.
    {"WhenBothAskForARematchItStartsOnceAndEndsEveryWait", "--pair online_both_ask_thief online_rematch_teacher",
     [](const TwoGames& g) {
         for (const std::vector<std::string>* side : {&g.first, &g.second}) {
             EXPECT_TRUE(Has(*side, "net +sent ReplayConfirmationPopup\\(\\)")) << "both asked";
             EXPECT_EQ(Matching(*side, "design +Multiplayer:Rematch:Start$").size(), 1u);
             EXPECT_EQ(Matching(*side, "resource +Sink 金币 50 MultiplayerFees").size(), 2u) << "a fee a match";
             EXPECT_FALSE(Has(*side, "^  match +.*, Left, ")) << "the rematch ended by a leave";
         }
         EXPECT_TRUE(Has(g.first, "not ended: still waiting for MatchSet/MatchScreens/ResponsePopup/HomeButton"))
             << "the \"not taken\" popup opened over the rematch";
         EXPECT_EQ(Matching(g.second, "^  match +won, Caught, online as Neighbor$").size(), 2u);
     }},
    // The thief steps into an armed trap, waits out the stun and walks 8 units in the open: at
    // his own pace of 4 a second, not the 2 a stun once left him with.
    {"AStunnedThiefWalksAtHisOwnPaceOnceTheStunEnds", "--pair online_trap_thief online_trap_only_teacher",
     [](const TwoGames& g) {
         EXPECT_TRUE(Has(g.second, "audio +Play .*TrapAlert$")) << "he never stepped into her trap";
         // Off the trap under the stun (2.2 units at 1 a second), then the wait of 6 s.
         const auto off = TimeOf(g.first, "input +walk to \\(-1, -8\\)$");
         const auto out = TimeOf(g.first, "input +walk to \\(0, -9\\)$");
         ASSERT_TRUE(off && out);
         EXPECT_GT(*out - *off, 7.5) << "the trap did not slow him";
         const auto from = TimeOf(g.first, "input +walk to \\(8, -11\\.5\\)$");
         const auto to = TimeOf(g.first, "input +walk to \\(8, -14\\)$");
         ASSERT_TRUE(from && to);
         EXPECT_LT(*to - *from, 3.0) << "still slowed after the stun";
     }},
    // The thief's link is a wall second late, so his avatar reaches the teacher after her start-up
    // check: her fee comes back (and says so), and that ends her match, with no win by his leave
    // or catch after it.
    {"AStartUpCheckThatGivesTheFeeBackEndsTheMatchForThatPlayer",
     "--pair online_home_late_thief online_match_teacher --lag-first 1000",
     [](const TwoGames& g) {
         ASSERT_TRUE(Has(g.second, "design +Multiplayer:Error:Code1$")) << "her check found the thief in time";
         EXPECT_EQ(Matching(g.second, "resource +Source 金币 50 MultiplayerFees MultiplayerFees$").size(), 1u);
         EXPECT_FALSE(Has(g.second, "^  match +")) << "a result after the refund";
         EXPECT_FALSE(Has(g.second, "MultiplayerRewardForTeacher"));
         EXPECT_TRUE(Has(g.second, "^  coins +.*, balance 50$")) << "level 1's 50, the fee taken and given back";
     }},
    // The asker goes home as the invitation opens: it closes and says so, and nothing is taken.
    {"ARematchAskedByAPlayerWhoLeftClosesWithNoFee",
     "--pair online_rematch_late_thief online_rematch_home_teacher",
     [](const TwoGames& g) {
         ASSERT_TRUE(Has(g.first, "design +Multiplayer:Rematch:InviteReceived$"));
         ASSERT_TRUE(Has(g.second, "scene +Menu$")) << "the teacher went home";
         const std::vector<std::string> after = After(g.first, "design +Multiplayer:Rematch:InviteReceived$");
         EXPECT_TRUE(Has(after, "input +click MatchSet/MatchScreens/OpponentLeftPopup/HomeButton$"))
             << "the invitation never said its asker had left";
         EXPECT_FALSE(Has(after, "Multiplayer:Rematch:(Accepted|Start)"));
         EXPECT_EQ(Matching(g.first, "resource +Sink 金币 50 MultiplayerFees").size(), 1u) << "one fee: the match's";
         EXPECT_FALSE(Has(g.first, "Multiplayer:MatchDraw"));
     }},
    // The teacher's game freezes in her start count, longer than the server waits: back, her
    // match ends as one that could not start, with her fee back, and no avatar-less match runs;
    // the thief, whose start found nothing amiss, wins by her leave.
    {"ATeacherWhoseConnectionIsLostInTheStartCountGetsHerFeeBack",
     "--pair online_match_thief online_frozen_teacher --stop-first-after 0.3:5 --stop-first-from Multiplayer:Objective "
     "--stop-second",
     [](const TwoGames& g) {
         EXPECT_TRUE(Has(g.second, "net +disconnected \\((ServerTimeout|DisconnectByServer)\\)")) << "she noticed";
         EXPECT_TRUE(Has(g.second, "input +click MatchSet/MatchScreens/ErrorPopup/HomeButton$"))
             << "she was not told the match could not start";
         EXPECT_FALSE(Has(g.second, "Multiplayer:MatchStart:Teacher|avatar was not created|Multiplayer:MatchDraw"));
         EXPECT_TRUE(Has(g.second, "^  coins +.*, balance 50$")) << "level 1's 50, the fee taken and given back";
         EXPECT_TRUE(Has(g.first, "^  match +won, Left, online as Theif$")) << "the thief won by her leave";
     }},
    // The host of a private match freezes while he waits in his room for the friend, longer
    // than the server waits: back, his room is gone with the connection, and he is told so and
    // sent home rather than left waiting for nobody; no bot and no fee in the friend's place.
    {"AHostWhoseConnectionIsLostWhileWaitingForHisFriendIsToldAndGoesHome",
     "--pair online_waiting_lost_host open_online_match --stop-first-after 3:5 --stop-first-from Multiplayer:Connect:Start",
     [](const TwoGames& g) {
         const auto inRoom = TimeOf(g.first, "net +joined room _PrivateRaceRoom_");
         const auto lost = TimeOf(g.first, "net +disconnected \\((ServerTimeout|DisconnectByServer)\\)");
         ASSERT_TRUE(inRoom && lost) << "he was not in his room when the connection went";
         ASSERT_LT(*inRoom, *lost);
         EXPECT_TRUE(Has(g.first, "input +click MatchSet/MatchScreens/InternetNotAvailablePopup/OkButton$"))
             << "the waiting panel never told him the connection was lost";
         EXPECT_TRUE(Has(After(g.first, "input +click MatchSet/MatchScreens/InternetNotAvailablePopup/OkButton$"),
                         "scene +Menu$"));
         EXPECT_FALSE(Has(g.first, "Multiplayer:MatchFound:|Multiplayer:Connect:MatchNotFound"));
         EXPECT_FALSE(Has(g.first, "resource +Sink 金币 50 MultiplayerFees")) << "a fee for no match";
     }},
    // Earlier still: his link is slow, so the login's own connection is still on its way, and
    // no private room made, when his phone freezes longer than that connection waits. Back, he
    // is told and sent home the same way; no room was ever his, and no fee taken.
    {"AHostWhoseConnectionIsLostDuringTheLoginBeforeHisRoomExistsIsToldAndGoesHome",
     "--pair online_login_lost_host open_online_match --lag-first 3000 --lag-from-start --stop-first-after 1.5:8 "
     "--stop-first-from Multiplayer:Connect:Start",
     [](const TwoGames& g) {
         ASSERT_TRUE(Has(g.first, "input +click MatchSet/MatchScreens/WaitingPopup/LoginButton$"));
         EXPECT_FALSE(Has(g.first, "net +joined room ")) << "the room was made before the connection went";
         EXPECT_TRUE(Has(After(g.first, "input +click MatchSet/MatchScreens/WaitingPopup/LoginButton$"),
                         "input +click MatchSet/MatchScreens/InternetNotAvailablePopup/OkButton$"))
             << "the waiting panel never told him the connection was lost";
         EXPECT_TRUE(Has(After(g.first, "input +click MatchSet/MatchScreens/InternetNotAvailablePopup/OkButton$"),
                         "scene +Menu$"));
         EXPECT_FALSE(Has(g.first, "Multiplayer:MatchFound:|Multiplayer:Connect:MatchNotFound"));
         EXPECT_FALSE(Has(g.first, "resource +(Sink|Source) 金币 50 MultiplayerFees")) << "a fee for no match";
     }},
    // The caught scene plays on both sides before their result screens: the run button went with
    // the rest of the match's controls at the result, so neither can press it there.
    {"TheCaughtResultPutsTheRunButtonAwayOnBothSides", "--pair online_run_caught_thief online_run_caught_teacher",
     [](const TwoGames& g) {
         for (const std::vector<std::string>* side : {&g.first, &g.second})
             EXPECT_TRUE(Has(*side, "no object at HUD/HUDItems/RunButton$")) << "the run button was there to press";
         EXPECT_TRUE(Has(g.first, "^  match +lost, Caught, online as Theif$"));
         EXPECT_TRUE(Has(g.second, "^  match +won, Caught, online as Neighbor$"));
     }},
    {"APlayerWhoGoesHomeMidMatchIsReportedAsLeft", "--pair online_home_thief online_match_teacher",
     [](const TwoGames& g) {
         EXPECT_TRUE(Has(g.second, "left room .* \\(Left\\)$")) << "a leave, not a dropped connection";
         EXPECT_TRUE(Has(g.second, "^  match +won, Left, online as Neighbor$"));
     }},
};

struct OnlinePairTest : ::testing::TestWithParam<PairCase> {};

TEST_P(OnlinePairTest, ShowsInBothTimelines) {
    std::string out;
    const int code = PlayOnline(GetParam().options, out, true);
    ASSERT_EQ(code, 0) << "scripts/play-online " << GetParam().options << "\n" << out;
    const TwoGames games = TwoGames::Of(out);
    ASSERT_FALSE(games.first.empty());
    ASSERT_FALSE(games.second.empty());
    GetParam().check(games);
    if (HasFailure()) ADD_FAILURE() << "scripts/play-online " << GetParam().options << "\n" << out;
}

INSTANTIATE_TEST_SUITE_P(Loopback, OnlinePairTest, ::testing::ValuesIn(kPairCases),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

}  // namespace
