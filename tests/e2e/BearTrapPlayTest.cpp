// The bear trap in play. On the second play of the charity level the builder lays an armed trap
// outside the main door the pupil came in by; she falls for it, and so she does for the same trap
// once the pupil has picked it up and dropped it on her way: on her walk to him, and in a chase,
// which the fall ends. Her memory learns from each fall.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace bear_trap_play {
namespace {

namespace fs = std::filesystem;
using testsupport::Runner;
using testsupport::RunResult;

const fs::path kScripts = fs::path(PRANKLORE_CONTENT_DIR) / "scripts";
const std::string kLevel = "play --scene GamePlay --episode 2 --level 4 --variant A --seed 1 ";

/// The time of the first timeline line at or after `from` that holds `text`, or -1.
double TimeOf(const std::string& out, const std::string& text, std::size_t from = 0) {
    const std::size_t at = out.find(text, from);
    if (at == std::string::npos) return -1;
    return std::stod(out.substr(out.rfind('\n', at) + 1));
}

/// Where the timeline line after the one at `at` begins.
std::size_t NextLine(const std::string& out, std::size_t at) { return out.find('\n', at); }

/// What the pupil does with the trap the level laid at the main door, on the level's second play.
struct TrapRun {
    const char* name;
    nlohmann::json steps;  // after the pick-up; none: he leaves it where it lies and stays outside
    bool chase;            // she is running after him when she falls
};
void PrintTo(const TrapRun& t, std::ostream* os) { *os << t.name; }

/// He waits out her walk to the kitchen by the door, picks the trap up from the path and goes in.
nlohmann::json PickUp(const nlohmann::json& then) {
    nlohmann::json script = {{{"wait", 11}},
                             {{"walkTo", {0, -12.6}}},
                             {{"lookAt", {0, 0.1, -11}}},
                             {{"click", "HUD/HUDItems/InteractButton"}},
                             {{"wait", 12}},
                             {{"walkTo", {0, -11}}},
                             {{"walkTo", {0, -8}}}};
    for (const nlohmann::json& step : then) script.push_back(step);
    return script;
}

const TrapRun kRuns[] = {
    {"LaidAtTheMainDoor", nullptr, true},
    // Into the bedroom, the trap dropped in its doorway, and deep inside, where her walk to him
    // (her countdown runs out at 82 s) must come through the doorway; her sight is off for it.
    {"DroppedInTheBedroomDoorway",
     {{{"walkTo", {-2.8, -5}}},
      {{"lookAt", {-4, 1, -5}}},
      {{"click", "HUD/HUDItems/InteractButton"}},
      {{"wait", 1}},
      {{"walkTo", {-5.6, -5}}},
      {{"lookAt", {-4.3, 0, -5}}},
      {{"click", "HUD/HUDItems/DropButton"}},
      {{"wait", 1}},
      {{"walkTo", {-7, -7}}},
      {{"walkTo", {-8.9, -9.2}}},
      {{"wait", 80}}},
     false},
    // Dropped in the hall between the kitchen door and where he then stands in plain view: her
    // walk to him brings her through that door, she spots him and runs at him across it.
    {"DroppedInTheHall",
     {{{"walkTo", {0.6, -5.2}}},
      {{"lookAt", {1.0, 0, -4.0}}},
      {{"click", "HUD/HUDItems/DropButton"}},
      {{"wait", 1}},
      {{"walkTo", {-0.5, -5.5}}},
      {{"walkTo", {0.5, -6.8}}},
      {{"lookAt", {2, 1.5, 0}}},
      {{"wait", 80}}},
     true},
};

struct BearTrapOnTheSecondPlay : ::testing::TestWithParam<TrapRun> {
    testsupport::TempDir temp;
    std::string save = "--save " + (temp.path() / "prefs.db").string();
};

TEST_P(BearTrapOnTheSecondPlay, SheFallsForItWhereverThePupilLeavesIt) {
    const TrapRun run = GetParam();
    // The first play, won through the main door, has the builder lay its trap there on the next.
    const RunResult first = Runner(kLevel + "--seconds 90 --script " +
                                   (kScripts / "ep2_level4a_charity_donation.json").string() + " " + save);
    ASSERT_EQ(first.code, 0) << first.out;
    ASSERT_NE(first.out.find("\n  result     won\n"), std::string::npos) << first.out;

    std::string script;
    if (!run.steps.is_null()) {
        testsupport::WriteBytes(temp / "script.json", PickUp(run.steps).dump());
        script = "--script " + (temp / "script.json").string() + " ";
    }
    const RunResult r = Runner(kLevel + "--seconds 115 " + script + save);
    ASSERT_EQ(r.code, 0) << r.out;
    if (!run.steps.is_null()) {
        const double dropped = TimeOf(r.out, "audio     Play SoundManager/Effects Drop");
        ASSERT_GT(dropped, TimeOf(r.out, "audio     Play SoundManager/Effects CardCollection")) << r.out;
        EXPECT_EQ(r.out.find("BoyHurt"), std::string::npos) << "he kept clear of it\n" << r.out;
    }

    const std::size_t fellAt = r.out.find("teacher   pose FootStepInAnimalTrap");
    ASSERT_NE(fellAt, std::string::npos) << "she never fell for the trap\n" << r.out;
    const double fell = TimeOf(r.out, "teacher   pose FootStepInAnimalTrap");
    const double ran = TimeOf(r.out, "teacher   pose Run");
    const double caught = TimeOf(r.out, "design    Gameplay:PlayerCaught");
    // She stands in the trap its 5 s: her walk to him, which the level's countdown sent her on
    // before the fall, leaves nothing pending to turn her idle or set her off sooner.
    const std::size_t nextAt = r.out.find("teacher   pose ", NextLine(r.out, fellAt));
    const double next = TimeOf(r.out, "teacher   pose ", NextLine(r.out, fellAt));
    EXPECT_TRUE(next < 0 || next >= fell + 5 - 1e-3) << "her pose changed " << next - fell << " s into the fall\n"
                                                      << r.out;
    // Then she walks back to her routine, and sets off again only for a task of it: the walk's
    // end does not stop her on her way and send her on 3 s later.
    if (nextAt != std::string::npos)
        for (std::size_t at = r.out.find("teacher   pose Walk", NextLine(r.out, nextAt)); at != std::string::npos;
             at = r.out.find("teacher   pose Walk", at + 1)) {
            const std::size_t line = r.out.rfind('\n', at) + 1;
            const std::string time = r.out.substr(line, r.out.find(' ', r.out.find_first_not_of(' ', line)) - line);
            EXPECT_NE(r.out.find(time + "  teacher   sets off for "), std::string::npos)
                << "she set off again without a task at" << time << "\n"
                << r.out;
        }
    if (run.chase) {
        ASSERT_GT(ran, 0) << r.out;
        EXPECT_LT(ran, fell) << "she was running at him\n" << r.out;
        // The fall ends the chase in sound too: the chase music stops as she falls, and plays
        // again only after a new spotting's sting.
        const std::string sting = "audio     Play Neighbour/DetectionSound DetectionSting";
        const double stopped = TimeOf(r.out, "audio     Stop Neighbour/ChaseMusic", r.out.rfind(sting, fellAt));
        EXPECT_TRUE(stopped >= 0 && stopped <= fell + 1e-3) << "the chase music played on through the fall\n" << r.out;
        const double playedAgain = TimeOf(r.out, "audio     Play Neighbour/ChaseMusic", fellAt);
        const double stungAgain = TimeOf(r.out, sting, fellAt);
        EXPECT_TRUE(playedAgain < 0 || (stungAgain >= 0 && stungAgain < playedAgain)) << r.out;
        EXPECT_TRUE(caught < 0 || caught > fell) << "the trap ends the chase before any catch\n" << r.out;
        // Her sight is re-armed 3 s on: no chase runs on through the fall.
        const double ranAgain = TimeOf(r.out, "teacher   pose Run", fellAt);
        EXPECT_TRUE(ranAgain < 0 || ranAgain >= fell + 3) << r.out;
    } else {
        EXPECT_TRUE(ran < 0 || ran > fell) << "she walked into it, not chasing him\n" << r.out;
        EXPECT_EQ(TimeOf(r.out, "Play Neighbour/DetectionSound DetectionSting"), -1) << r.out;
    }
    EXPECT_EQ(testsupport::ErrorLines(r.out), "") << r.out;

    // One fall: the trap's chance falls by a quarter, as the scene's end stores it.
    const RunResult memory = Runner("prefs " + save + " get TrackOfEnemyObservedItem");
    EXPECT_NE(memory.out.find("\"BEAR_TRAP\":75.0"), std::string::npos) << memory.out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, BearTrapOnTheSecondPlay, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<TrapRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bear_trap_play
