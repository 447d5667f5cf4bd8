// How a chase ends, in play: whatever ends it, what her alert started ends with it. The pupil
// shows himself to her in the sun-lounger level, gets away round the garden's corner, and steps
// back into her view once she has looked round for him: she spots him again with the detection
// sting, and the catch that follows within the chase music's 0.7 s leaves no music to play on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace chase_ends_play {
namespace {

using testsupport::Runner;
using testsupport::RunResult;

/// The times of the timeline's lines that hold `text`, from `from` on.
std::vector<double> TimesOf(const std::string& out, const std::string& text, std::size_t from = 0) {
    std::vector<double> times;
    for (std::size_t at = out.find(text, from); at != std::string::npos; at = out.find(text, at + 1))
        times.push_back(std::stod(out.substr(out.rfind('\n', at) + 1)));
    return times;
}

TEST(ChaseEnds, AnEscapeEndsWhatHerAlertStartedSoTheNextSpottingStingsAndTheCatchPlaysNoMusic) {
    testsupport::TempDir temp;
    // She walks out to the pool; he meets her in the front garden and turns back round the
    // corner before she reaches him, and comes out again 2 s after she loses him.
    const nlohmann::json script = {{{"wait", 33.3}},     {{"walkTo", {0, -12}}},  {{"walkTo", {0, -9}}},
                                   {{"walkTo", {-1.5, -7}}}, {{"walkTo", {0, -9}}},   {{"walkTo", {0, -12}}},
                                   {{"walkTo", {-3, -13}}}, {{"wait", 2}},          {{"walkTo", {0, -12}}},
                                   {{"walkTo", {0, -11}}},  {{"wait", 10}}};
    testsupport::WriteBytes(temp / "script.json", script.dump());
    const RunResult r = Runner("play --scene GamePlay --episode 1 --level 10 --variant A --seed 1 --seconds 50 " +
                               std::string("--script ") + (temp / "script.json").string() + " " +
                               testsupport::ConsentAnsweredSave(temp.path() / "prefs.db"));
    ASSERT_EQ(r.code, 0) << r.out;
    const std::size_t escaped = r.out.find("Player escaped and not showing");
    ASSERT_NE(escaped, std::string::npos) << "he never got away\n" << r.out;
    const std::size_t caught = r.out.find("design    Gameplay:PlayerCaught", escaped);
    ASSERT_NE(caught, std::string::npos) << "she never caught him after\n" << r.out;

    // Each time she sets off at a run after him, she has just spotted him with the sting.
    const auto stings = TimesOf(r.out, "audio     Play Neighbour/DetectionSound DetectionSting");
    const auto runs = TimesOf(r.out, "teacher   pose Run");
    ASSERT_EQ(runs.size(), 2u) << r.out;
    ASSERT_EQ(stings.size(), runs.size()) << "a spotting without its sting\n" << r.out;
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_NEAR(runs[i], stings[i], 0.05) << r.out;

    // The music that her second spotting would start is gone with the chase the catch ended.
    EXPECT_EQ(TimesOf(r.out, "audio     Play Neighbour/ChaseMusic", caught), std::vector<double>{})
        << "the chase music played under the catch\n"
        << r.out;
    EXPECT_EQ(testsupport::ErrorLines(r.out), "") << r.out;
}

}  // namespace
}  // namespace chase_ends_play
