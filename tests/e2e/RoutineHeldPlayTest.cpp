// Her routine under what takes her over, in play: a catch, a chase, a thrown item, her walk to
// the pupil, a distraction point rung or a prank's reaction met in a chase or a catch and the
// level's end each hold her routine's pending steps, and no step of it runs while they last.
// Each run plays a shipped level from a fresh store (after the plays a run names), by an input
// script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/FixtureData.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace routine_held_play {
namespace {

namespace fs = std::filesystem;
using testsupport::Runner;
using testsupport::RunResult;

const fs::path kScripts = fs::path(PRANKLORE_CONTENT_DIR) / "scripts";

/// Where the first timeline line at or after `from` that holds `text` is, or npos.
std::size_t At(const std::string& out, const std::string& text, std::size_t from = 0) { return out.find(text, from); }

/// The time of the timeline line at `at`.
double TimeAt(const std::string& out, std::size_t at) { return std::stod(out.substr(out.rfind('\n', at) + 1)); }

/// The lines between `from` and `to` that hold `text`, "" when none do.
std::string LinesBetween(const std::string& out, std::size_t from, std::size_t to, const std::string& text) {
    std::string found;
    for (std::size_t at = out.find(text, from); at != std::string::npos && at < to; at = out.find(text, at + 1)) {
        const std::size_t line = out.rfind('\n', at) + 1;
        found += out.substr(line, out.find('\n', at) - line) + "\n";
    }
    return found;
}

/// Her lines of the timeline from the catch at `caught` to the revive screen at `revive` other
/// than her catch pose, as a break ("under the catch: ..."); "" when she keeps that pose alone.
std::string UnderTheCatch(const std::string& out, std::size_t caught, std::size_t revive) {
    const std::string hers = LinesBetween(out, caught, revive, "teacher   ");
    return hers == LinesBetween(out, caught, revive, "teacher   pose Attack") ? "" : "under the catch: " + hers;
}

nlohmann::json Shipped(const std::string& name) {
    std::ifstream in(kScripts / (name + ".json"));
    return nlohmann::json::parse(in, nullptr, false);
}

/// A script of tests/data/scripts.
nlohmann::json TestScript(const std::string& name) {
    return nlohmann::json::parse(testsupport::ReadTestDataText("scripts/" + name + ".json"), nullptr, false);
}

/// The shipped face-hit script with the throw `later` seconds later: the pot strikes her face
/// in the middle of her stay at the mirror.
nlohmann::json ThrowLater(nlohmann::json script, double later) {
    for (nlohmann::json& step : script)
        if (step.contains("wait") && step["wait"] == 0.3) step["wait"] = 0.3 + later;
    return script;
}

/// "" when the run shows what it should, else what went wrong.
using Check = std::string (*)(const std::string& out);

/// Plays of the level on the same store before the run: `plays` of `seconds`, by a shipped
/// script or none.
struct Earlier {
    int plays = 0;
    const char* script = nullptr;
    int seconds = 10;
};

struct HeldRun {
    const char* name;
    const char* level;  // the runner's scene arguments
    Earlier earlier;
    nlohmann::json script;
    int seconds;
    Check check;
};
void PrintTo(const HeldRun& r, std::ostream* os) { *os << r.name; }

/// She stays at her phone call when the chase, and then the catch, find her.
std::string CaughtInHerStay(const std::string& out) {
    const std::size_t arrived = At(out, "teacher   arrives at CallingOnCellPhone");
    const std::size_t caught = At(out, "design    Gameplay:PlayerCaught\n", arrived);
    const std::size_t revive = At(out, "Gameplay:PlayerCaught:EscapeScreen:Show", caught);
    if (arrived == std::string::npos || caught == std::string::npos || revive == std::string::npos)
        return "no catch in her stay and no revive after";
    if (!LinesBetween(out, arrived, caught, "teacher   sets off").empty()) return "her stay was over before the catch";
    // Her catch pose, and nothing else of hers, until the revive screen.
    return UnderTheCatch(out, caught, revive);
}

/// A chase from her stay runs to where she last saw him, not to her next task.
std::string ChasedFromHerStay(const std::string& out) {
    const std::size_t arrived = At(out, "teacher   arrives at CallingOnCellPhone");
    const std::size_t ran = At(out, "teacher   pose Run", arrived);
    const std::size_t escaped = At(out, "Player escaped and not showing", ran);
    if (ran == std::string::npos || escaped == std::string::npos) return "no chase from her stay ending in an escape";
    if (!LinesBetween(out, arrived, ran, "teacher   sets off").empty()) return "her stay was over before the chase";
    const std::string setOffs = LinesBetween(out, ran, escaped, "teacher   sets off");
    return setOffs.empty() ? "" : "in the chase: " + setOffs;
}

/// A thrown item that strikes her in her stay stops her its whole time.
std::string StoppedFor(const std::string& out, const std::string& hitPose, double seconds) {
    const std::size_t hit = At(out, "teacher   pose " + hitPose);
    if (hit == std::string::npos) return "the item never struck her";
    const std::size_t next = At(out, "teacher   ", out.find('\n', hit));
    if (next == std::string::npos) return "";
    const double stopped = TimeAt(out, next) - TimeAt(out, hit);
    return stopped >= seconds - 1e-3 ? "" : "she went on " + std::to_string(stopped) + " s after the hit";
}
std::string StoppedByHerFace(const std::string& out) { return StoppedFor(out, "LookAround", 8); }
std::string StoppedByHerBody(const std::string& out) { return StoppedFor(out, "ItemHitInBelly", 7); }

/// Her walk to the pupil takes her past her task's spot: she neither arrives there nor sets off
/// from it before her walk ends at him.
std::string WalkedToHimPastHerTask(const std::string& out) {
    const std::size_t setOff = At(out, "teacher   sets off for CallingOnCellPhone");
    if (setOff == std::string::npos) return "she never set off for her phone call";
    const std::size_t walk = At(out, "teacher   pose Walk", setOff);
    const std::size_t next = At(out, "teacher   ", out.find('\n', walk));
    if (next == std::string::npos) return "her walk never ended";
    const std::size_t line = out.rfind('\n', next) + 1;
    const std::string ended = out.substr(line, out.find('\n', next) - line);
    if (ended.find("pose Idle") == std::string::npos && ended.find("pose Run") == std::string::npos)
        return "her walk to him ended in: " + ended;
    return "";
}

/// The trap she stands in, picked up and set down again at her feet, holds her its whole time
/// from her second fall: her first fall's resume does not walk her out of it.
std::string HeldByTheSecondTrap(const std::string& out) {
    const std::size_t fell = At(out, "teacher   pose FootStepInAnimalTrap");
    const std::size_t dropped = At(out, "audio     Play SoundManager/Effects Drop", fell);
    if (fell == std::string::npos || dropped == std::string::npos) return "the trap was not set down again after a fall";
    // Her second fall ends what her alert started, as every fall does; the trap notices her
    // 0.5 s after it is set down.
    const std::size_t fellAgain = At(out, "audio     Stop Neighbour/ChaseMusic", dropped);
    if (fellAgain == std::string::npos || TimeAt(out, fellAgain) > TimeAt(out, dropped) + 1)
        return "she did not fall into it again";
    const std::size_t next = At(out, "teacher   pose ", out.find('\n', fell));
    if (next == std::string::npos) return "";
    const double held = TimeAt(out, next) - TimeAt(out, fellAgain);
    return held >= 5 - 1e-3 ? "" : "she walked out of the second fall " + std::to_string(held) + " s into it";
}

/// Her catch line, held by the pause pressed in the catch, goes on after it.
std::string CatchLineHeldByThePause(const std::string& out) {
    const std::size_t said = At(out, "audio     Play Neighbour TeacherCaughtYou");
    const std::size_t paused = At(out, "audio     Pause AudioListener", said);
    const std::size_t resumed = At(out, "audio     UnPause AudioListener", paused);
    if (said == std::string::npos || paused == std::string::npos || resumed == std::string::npos)
        return "no pause in the catch";
    if (!LinesBetween(out, said, out.size(), "Stop Neighbour TeacherCaughtYou").empty()) return "her catch line was cut";
    return At(out, "UnPause Neighbour TeacherCaughtYou", paused) == std::string::npos ? "her catch line did not go on" : "";
}

/// The doorbell rung as she runs at him waits for the chase: its music plays on to the catch.
std::string ChaseRunsOnPastTheDoorbell(const std::string& out) {
    const std::size_t rung = At(out, "audio     Play House/Props/FrontDoorBell DoorBell");
    const std::size_t caught = At(out, "Should Level Fail.", rung);
    if (rung == std::string::npos || caught == std::string::npos) return "no catch after the doorbell";
    const std::string stops = LinesBetween(out, rung, out.rfind('\n', caught), "Stop Neighbour/ChaseMusic") +
                              LinesBetween(out, rung, caught, "teacher   pose Walk");
    return stops.empty() ? "" : "in the chase: " + stops;
}

/// The chair's button pressed beside her as she holds him caught: the catch has greyed it, so
/// she keeps her catch pose to the revive screen; pressed again after his escape it arms the
/// pin, she comes back for her cake, sits on it and the level is won.
std::string SitsOnThePinAfterTheEscape(const std::string& out) {
    const std::string chair = "input     click Ep1Level1B(Clone)/Buttons/Chair";
    const std::size_t caught = At(out, "design    Gameplay:PlayerCaught\n");
    const std::size_t pressed = At(out, chair, caught);
    const std::size_t revive = At(out, "Gameplay:PlayerCaught:EscapeScreen:Show", pressed);
    const std::size_t escaped = At(out, "Gameplay:EscapeScreen:FreeEscape", revive);
    if (pressed == std::string::npos || revive == std::string::npos || escaped == std::string::npos)
        return "no escape from a catch the chair was pressed in";
    if (At(out, chair, escaped) == std::string::npos) return "no press of the chair after the escape";
    if (const std::string held = UnderTheCatch(out, caught, revive); !held.empty()) return held;
    const std::size_t sat = At(out, "teacher   pose SitOnPinReaction", escaped);
    if (sat == std::string::npos) return "she never sat on the pin after the escape";
    return At(out, "progress  Complete", sat) == std::string::npos ? "the level was not won" : "";
}

/// Once the level is won nothing asks her to move.
std::string NothingMovesHerAfterTheWin(const std::string& out) {
    const std::size_t won = At(out, "progress  Complete");
    if (won == std::string::npos) return "the level was not won";
    return LinesBetween(out, won, out.size(), "cannot set a destination");
}

/// Caught a moment after she steps under the shampooed shower in her chase, she keeps her catch
/// pose to the revive screen: her reaction to the dye waits for him to escape, and then comes.
/// The escape brings her back to no second catch and sends her nowhere she cannot go, and the
/// prank's win comes.
std::string LeftToHerReactionByTheEscape(const std::string& out) {
    const std::size_t caught = At(out, "design    Gameplay:PlayerCaught\n");
    const std::size_t revive = At(out, "Gameplay:PlayerCaught:EscapeScreen:Show", caught);
    const std::size_t escaped = At(out, "Gameplay:EscapeScreen:FreeEscape", revive);
    if (caught == std::string::npos || revive == std::string::npos || escaped == std::string::npos)
        return "no escape from a catch";
    if (const std::string held = UnderTheCatch(out, caught, revive); !held.empty()) return held;
    if (At(out, "Play Ep1Level9(Clone)/ShowerTrigger", escaped) == std::string::npos)
        return "her reaction to the dye never came after the escape";
    const std::string after = LinesBetween(out, escaped, out.size(), "design    Gameplay:PlayerCaught\n") +
                              LinesBetween(out, escaped, out.size(), "log       error") +
                              LinesBetween(out, escaped, out.size(), "cannot set a destination");
    if (!after.empty()) return "after the escape: " + after;
    return At(out, "progress  Complete", escaped) == std::string::npos ? "the level was not won" : "";
}

/// Caught beside the trap she fell into and he stepped into after her, she keeps her catch pose
/// until the revive screen as the trap comes up again beside her: she neither falls into it nor
/// steps round it.
std::string CaughtBesideTheTrap(const std::string& out) {
    const std::size_t fell = At(out, "teacher   pose FootStepInAnimalTrap");
    const std::size_t caught = At(out, "design    Gameplay:PlayerCaught\n", fell);
    const std::size_t revive = At(out, "Gameplay:PlayerCaught:EscapeScreen:Show", caught);
    if (fell == std::string::npos || caught == std::string::npos || revive == std::string::npos)
        return "no catch after her fall into the trap, and no revive after it";
    return UnderTheCatch(out, caught, revive);
}

/// Chased into a corner of the garden walls, farther from her floor than her agent looks for it,
/// he is caught there: she runs to her floor nearest him and does not stand still, seeing him.
std::string CaughtInTheGardenCorner(const std::string& out) {
    const std::size_t ran = At(out, "teacher   pose Run");
    const std::size_t caught = At(out, "design    Gameplay:PlayerCaught\n", ran);
    if (ran == std::string::npos || caught == std::string::npos) return "no catch after she spotted him";
    const std::string lost = LinesBetween(out, ran, caught, "Player escaped") +
                             LinesBetween(out, ran, caught, "no walkable point");
    return lost.empty() ? "" : "in the chase: " + lost;
}

/// Waiting in a corner of the garden walls, out of her sight, until her countdown sends her to
/// him: she walks to her floor nearest him, where she finds him, and does not stand still for
/// good on her way.
std::string WalkedToHimInTheGardenCorner(const std::string& out) {
    const std::string refused = LinesBetween(out, 0, out.size(), "no walkable point");
    if (!refused.empty()) return "her way to him: " + refused;
    return At(out, "design    Gameplay:PlayerCaught\n") == std::string::npos ? "she never came to him" : "";
}

const char* const kParcel = "--scene GamePlay --episode 1 --level 14 --variant B --seed 1";
const char* const kShampoo = "--scene GamePlay --episode 1 --level 9 --variant B --seed 7";

const HeldRun kRuns[] = {
    {"ACatchInHerStay", kParcel, {},
     {{{"walkTo", {6, -14}}}, {{"wait", 45.5}}, {{"walkTo", {0.5, -13}}}, {{"wait", 30}}}, 70, CaughtInHerStay},
    {"AChaseFromHerStay", kParcel, {},
     {{{"walkTo", {6, -14}}},
      {{"wait", 41.5}},
      {{"walkTo", {0.5, -13}}},
      {{"walkTo", {12, -13}}},
      {{"walkTo", {12, 12}}},
      {{"walkTo", {0, 13}}},
      {{"walkTo", {-12, 13}}},
      {{"walkTo", {-12, -13}}},
      {{"wait", 40}}},
     70, ChasedFromHerStay},
    {"AFlowerPotOnHerFaceInHerStay", kShampoo, {}, ThrowLater(Shipped("ep1_flower_pot_on_her_face_in_level9b"), 5.8),
     70, StoppedByHerFace},
    {"AFlowerPotOnHerBodyInHerStay", kShampoo, {}, Shipped("ep1_flower_pot_on_her_body_in_level9b"), 60,
     StoppedByHerBody},
    {"APauseInTheCatch", kParcel, {},
     {{{"walkTo", {6, -14}}},
      {{"wait", 45.5}},
      {{"walkTo", {0.5, -13}}},
      {{"wait", 1.2}},
      {{"click", "HUD/PauseButton"}},
      {{"wait", 1}},
      {{"key", "Escape"}},
      {{"wait", 5}}},
     70, CatchLineHeldByThePause},
    // On the third play her countdown is short enough to send her to him on her way to her call.
    {"HerWalkToThePupilPastHerTask", kParcel, {2}, {{{"walkTo", {12, -14}}}, {{"walkTo", {26, -27}}}, {{"wait", 80}}},
     90, WalkedToHimPastHerTask},
    {"TheDoorbellRungInAChase", "--scene GamePlay --episode 1 --level 5 --variant A --seed 1", {},
     {{{"wait", 7}},
      {{"walkTo", {-0.95, -11.2}}},
      {{"lookAt", {-0.95, 1.3, -10.14}}},
      {{"wait", 33.0}},
      {{"click", "HUD/HUDItems/InteractButton"}},
      {{"wait", 30}}},
     50, ChaseRunsOnPastTheDoorbell},
    // On its second play the level lays a trap at the main door; she falls into it as she runs
    // at him, and he picks it up from under her feet and sets it down again.
    {"ASecondTrap", "--scene GamePlay --episode 2 --level 4 --variant A --seed 1", {1, "ep2_level4a_charity_donation", 90},
     {{{"wait", 95.8}},
      {{"walkTo", {0, -12.6}}},
      {{"lookAt", {0, 0.1, -11}}},
      {{"click", "HUD/HUDItems/InteractButton"}},
      {{"wait", 1.3}},
      {{"click", "HUD/HUDItems/DropButton"}},
      {{"wait", 10}}},
     110, HeldByTheSecondTrap},
    {"TheWinInLevel6A", "--scene GamePlay --episode 1 --level 6 --variant A --seed 1", {},
     Shipped("ep1_level6a_caged_cat"), 30, NothingMovesHerAfterTheWin},
    {"AnEscapeAsSheShowers", "--scene GamePlay --episode 1 --level 9 --variant A --seed 7", {},
     TestScript("ep1_level9a_caught_as_she_showers"), 50, LeftToHerReactionByTheEscape},
    // Her second catch of the level's second play, which lays a bear trap where he came in.
    {"ATrapBesideHerCatch", "--scene GamePlay --episode 0 --level 2 --variant B --seed 1", {},
     TestScript("ep0_level2b_trap_beside_her_catch"), 140, CaughtBesideTheTrap},
    {"TheWinInLevel6B", "--scene GamePlay --episode 1 --level 6 --variant B --seed 1", {},
     Shipped("ep1_level6_caged_cat"), 30, NothingMovesHerAfterTheWin},
    {"TheChairPressedInHerCatch", "--scene GamePlay --episode 1 --level 1 --variant B --seed 7", {},
     TestScript("ep1_level1b_chair_armed_in_her_catch"), 90, SitsOnThePinAfterTheEscape},
    // Seen opening the window by her yawn, he waits for her to come out after him and runs to
    // the garden's south-west corner.
    {"AChaseIntoAGardenCorner", "--scene GamePlay --episode 1 --level 8 --variant B --seed 1", {},
     {{{"walkTo", {10.4, -10.6}}, {"within", 0.5}},
      {{"walkTo", {10.6, 0}}, {"within", 0.5}},
      {{"walkTo", {10.49, 6.03}}, {"within", 0.5}},
      {{"lookAt", {10, 0, 6}}, {"within", 4}},
      {{"click", "HUD/HUDItems/InteractButton"}},
      {{"wait", 5}},
      {{"walkTo", {11.5, -12}}, {"within", 0.5}},
      {{"walkTo", {-29.6, -29.6}}},
      {{"wait", 20}}},
     45, CaughtInTheGardenCorner},
    {"HerWalkToThePupilInAGardenCorner", "--scene GamePlay --episode 1 --level 8 --variant B --seed 1", {},
     {{{"walkTo", {10.4, -10.6}}, {"within", 0.5}}, {{"walkTo", {-29.6, -29.6}}}, {{"wait", 120}}},
     130, WalkedToHimInTheGardenCorner},
};

struct HerRoutineHeld : ::testing::TestWithParam<HeldRun> {};

TEST_P(HerRoutineHeld, NoStepOfHerRoutineRunsWhileSomethingHoldsHer) {
    const HeldRun& run = GetParam();
    ASSERT_TRUE(run.script.is_array()) << run.name;
    testsupport::TempDir temp;
    const std::string store = " " + testsupport::ConsentAnsweredSave(temp.path() / "prefs.db");
    for (int i = 0; i < run.earlier.plays; ++i) {
        std::string earlier = std::string("play ") + run.level + " --seconds " + std::to_string(run.earlier.seconds);
        if (run.earlier.script) earlier += " --script " + (kScripts / (std::string(run.earlier.script) + ".json")).string();
        const RunResult played = Runner(earlier + store);
        ASSERT_EQ(played.code, 0) << played.out;
    }
    testsupport::WriteBytes(temp / "script.json", run.script.dump());
    const RunResult r = Runner(std::string("play ") + run.level + " --seconds " + std::to_string(run.seconds) +
                               " --script " + (temp / "script.json").string() + store);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(run.check(r.out), "") << r.out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, HerRoutineHeld, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<HeldRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace routine_held_play
