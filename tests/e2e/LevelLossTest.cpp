// The ways a level is lost, played through the runner in the shipped levels: every variant by a
// pupil who does nothing, to whom her walk-to-player countdown brings her, and the shipped
// scripts that lose, each read off the popup the fail screen shows (for a hazard, also off the
// pupil's state, his fall and the fail screen's delay).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::ErrorLines;
using testsupport::Runner;
using testsupport::RunResult;
using ::testing::PrintToString;

const std::filesystem::path kScripts = std::filesystem::path(PRANKLORE_CONTENT_DIR) / "scripts";

/// The template of variant `variant` (its letter) of a level: the first has no letter.
std::string Template(int episode, int level, const std::string& variant) {
    return "Ep" + std::to_string(episode) + "Level" + std::to_string(level) + (variant == "A" ? "" : variant);
}

/// The time of the first timeline line that holds `event`, or -1.
double TimeOf(const std::string& out, const std::string& event) {
    const std::size_t found = out.find(event);
    if (found == std::string::npos) return -1;
    const std::size_t start = out.rfind('\n', found);
    return std::stod(out.substr(start == std::string::npos ? 0 : start + 1));
}

/// How often `text` stands in `out`.
int Count(const std::string& out, const std::string& text) {
    int n = 0;
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
}

/// The lines that must come in this order in `out`; the first one missing or out of order.
std::string FirstOutOfOrder(const std::string& out, std::initializer_list<std::string> lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = out.find(line, at);
        if (found == std::string::npos) return line;
        at = found;
    }
    return "";
}

/// A variant left to a pupil who never moves from where the level puts him.
struct IdleVariant {
    int episode;
    int level;
    const char* variant;
    int seconds;                   // long enough for the catch and the revive screen's countdown
    const char* notCaughtBecause;  // null: she catches him
};
void PrintTo(const IdleVariant& v, std::ostream* os) {
    *os << Template(v.episode, v.level, v.variant) << " for " << v.seconds << " s";
}

struct IdlePupil : ::testing::TestWithParam<IdleVariant> {
    testsupport::TempDir temp;
    std::string save = testsupport::ConsentAnsweredSave(temp.path() / "prefs.db");
};

TEST_P(IdlePupil, HerCountdownBringsHerToHimAndTheCatchLosesTheLevel) {
    const IdleVariant v = GetParam();
    const std::string ep = std::to_string(v.episode), lv = std::to_string(v.level);
    const RunResult r = Runner("play --scene GamePlay --episode " + ep + " --level " + lv + " --variant " + v.variant +
                               " --seed 7 --seconds " + std::to_string(v.seconds) + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_NE(r.out.find("\n  variant    " + Template(v.episode, v.level, v.variant) + "\n"), std::string::npos)
        << r.out;
    EXPECT_EQ(ErrorLines(r.out), "");
    if (v.notCaughtBecause) {
        EXPECT_EQ(r.out.find("design    Gameplay:PlayerCaught"), std::string::npos) << v.notCaughtBecause << "\n" << r.out;
        EXPECT_NE(r.out.find("\n  result     unfinished\n"), std::string::npos) << v.notCaughtBecause << "\n" << r.out;
        return;
    }
    EXPECT_EQ(FirstOutOfOrder(r.out, {"design    Gameplay:PlayerCaught", "design    Gameplay:EscapeScreen:TimeUp:LevelFailed",
                                      "progress  Fail Neighbour Episode" + ep + " Mission" + lv + " 0"}),
              "")
        << r.out;
    EXPECT_NE(r.out.find("\n  result     failed\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n  popup      PrankFailPopup\n"), std::string::npos) << r.out;

    // She runs at him from the moment she sees him to the catch: the walk to him that the chase
    // broke into ends nowhere in it.
    const std::size_t ran = r.out.find("teacher   pose Run");
    const std::size_t caught = r.out.find("design    Gameplay:PlayerCaught");
    ASSERT_LT(ran, caught) << r.out;
    EXPECT_EQ(Count(r.out.substr(ran, caught - ran), "teacher   pose "), 1) << "only her Run\n"
                                                                           << r.out.substr(ran, caught - ran);

    // Her catch pose holds until the revive screen: the walk to him that brought her there
    // leaves nothing pending to turn her idle or send her back to her task under the catch.
    const std::size_t revive = r.out.find("design    Gameplay:PlayerCaught:EscapeScreen:Show", caught + 1);
    ASSERT_NE(revive, std::string::npos) << r.out;
    const std::string underCatch = r.out.substr(caught, revive - caught);
    EXPECT_EQ(Count(underCatch, "teacher   pose "), 1) << "only her Attack\n" << underCatch;
    EXPECT_NE(underCatch.find("teacher   pose Attack"), std::string::npos) << underCatch;
    EXPECT_EQ(underCatch.find("teacher   sets off"), std::string::npos) << underCatch;
}

// Every variant the shipped spawner lists. The seconds are the run's length: her countdown (the
// level's, less the level's number on a first play) or her routine brings her to him, then the
// chase, 4 s to the revive screen and its 5 s countdown.
const IdleVariant kIdleVariants[] = {
    // Her sight is off in the first level while its tutorial plays, and each of its steps
    // holds her walk to him: nothing there loses the level.
    IdleVariant{1, 1, "A", 120, "she is blind to him in the first level's tutorial play"},
    IdleVariant{1, 1, "B", 130, nullptr},
    IdleVariant{1, 2, "A", 140, nullptr},
    IdleVariant{1, 2, "B", 145, nullptr},
    IdleVariant{1, 3, "A", 140, nullptr},
    IdleVariant{1, 3, "B", 135, nullptr},
    IdleVariant{1, 3, "C", 125, nullptr},
    IdleVariant{1, 4, "A", 135, nullptr},
    IdleVariant{1, 4, "B", 130, nullptr},
    IdleVariant{1, 5, "A", 125, nullptr},
    IdleVariant{1, 5, "B", 120, nullptr},
    IdleVariant{1, 6, "A", 65, nullptr},
    IdleVariant{1, 6, "B", 65, nullptr},
    IdleVariant{1, 7, "A", 130, nullptr},
    IdleVariant{1, 7, "B", 130, nullptr},
    IdleVariant{1, 8, "A", 120, nullptr},
    IdleVariant{1, 8, "B", 120, nullptr},
    IdleVariant{1, 9, "A", 130, nullptr},
    IdleVariant{1, 9, "B", 130, nullptr},
    IdleVariant{1, 10, "A", 60, nullptr},
    IdleVariant{1, 10, "B", 60, nullptr},
    IdleVariant{1, 11, "A", 95, nullptr},
    IdleVariant{1, 11, "B", 95, nullptr},
    IdleVariant{1, 12, "A", 80, nullptr},
    IdleVariant{1, 12, "B", 80, nullptr},
    IdleVariant{1, 13, "A", 45, nullptr},
    IdleVariant{1, 13, "B", 45, nullptr},
    IdleVariant{1, 14, "A", 75, nullptr},
    IdleVariant{1, 14, "B", 75, nullptr},
    IdleVariant{2, 1, "A", 140, nullptr},
    IdleVariant{2, 1, "B", 140, nullptr},
    IdleVariant{2, 2, "A", 125, nullptr},
    IdleVariant{2, 2, "B", 125, nullptr},
    IdleVariant{2, 3, "A", 120, nullptr},
    IdleVariant{2, 3, "B", 120, nullptr},
    IdleVariant{2, 4, "A", 125, nullptr},
    IdleVariant{2, 4, "B", 125, nullptr},
    IdleVariant{2, 5, "A", 120, nullptr},
    IdleVariant{2, 5, "B", 120, nullptr},
    IdleVariant{3, 1, "A", 125, nullptr},
    IdleVariant{3, 1, "B", 125, nullptr},
    IdleVariant{3, 2, "A", 105, nullptr},
    IdleVariant{3, 2, "B", 105, nullptr},
    IdleVariant{3, 3, "A", 105, nullptr},
    IdleVariant{3, 3, "B", 105, nullptr},
    IdleVariant{3, 4, "A", 95, nullptr},
    IdleVariant{3, 4, "B", 95, nullptr},
    IdleVariant{3, 5, "A", 105, nullptr},
    IdleVariant{3, 5, "B", 105, nullptr},
    IdleVariant{0, 1, "A", 100, nullptr},
    IdleVariant{0, 1, "B", 100, nullptr},
    IdleVariant{0, 2, "A", 105, nullptr},
    IdleVariant{0, 2, "B", 105, nullptr},
    IdleVariant{0, 3, "A", 95, nullptr},
    IdleVariant{0, 3, "B", 95, nullptr}
};

TEST(IdlePupilTable, HoldsEveryVariantTheSpawnerListsOnce) {
    std::set<std::string> listed, rows;
    std::ifstream in(std::filesystem::path(PRANKLORE_CONTENT_DIR) / "scenes" / "GamePlay.json");
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(scene.is_discarded());
    for (const nlohmann::json& object : scene.value("objects", nlohmann::json::array()))
        for (const nlohmann::json& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "LevelSpawner")
                for (const char* list : {"levelEp1", "levelEp2", "levelEp3", "levelEp0"})
                    for (const nlohmann::json& level : component.value(list, nlohmann::json::array()))
                        for (const nlohmann::json& name : level.value("levelNames", nlohmann::json::array()))
                            listed.insert(name.get<std::string>());
    for (const IdleVariant& v : kIdleVariants)
        EXPECT_TRUE(rows.insert(Template(v.episode, v.level, v.variant)).second) << "twice: " << PrintToString(v);
    EXPECT_EQ(rows, listed);
}

INSTANTIATE_TEST_SUITE_P(Shipped, IdlePupil, ::testing::ValuesIn(kIdleVariants),
                         [](const ::testing::TestParamInfo<IdleVariant>& info) {
                             return Template(info.param.episode, info.param.level, info.param.variant);
                         });

/// A shipped script that loses its level, and the popup the fail screen shows for its reason.
struct LosingRun {
    const char* script;
    int episode;
    int level;
    const char* variant;
    bool caught;                   // the catch and its revive screen, else she finds the prank
    const char* popup;             // the one popup of the fail screen shown
    const char* hazard = nullptr;  // the state a hazard he walks into puts him in, else she finds the prank
};
void PrintTo(const LosingRun& l, std::ostream* os) { *os << l.script; }

/// What a hazard state sets going, in seconds after the state: the overlays he sees come and go
/// (an overlay step at a negative time never comes) and the level failed, after which he falls
/// in 0.7 s and the fail screen opens in 2.5 s.
struct OverlayStep {
    const char* line;
    double after;
};
struct HazardSequence {
    const char* state;
    double failed;
    std::vector<OverlayStep> overlays;
};
const HazardSequence kHazardSequences[] = {
    {"ELECTRIC_SHOCK", 0, {{"overlay ScreenElectricEffect shown", 0}, {"overlay ScreenElectricEffect hidden", 2}}},
    {"LIZZARDBITTEN", 0, {{"overlay ScreenHurtEffect shown", 0}, {"overlay ScreenHurtEffect hidden", 0.3}}},
    // A blast only shakes his view; the electric bomb's flash stays on him.
    {"EXPLOSION", 0, {{"overlay ScreenExplosionEffect shown", -1}, {"overlay BombExplosionEffect shown", -1}}},
    {"ELECTRICBOMBEXPLODE", 0, {{"overlay BombExplosionEffect shown", 0}, {"overlay BombExplosionEffect hidden", -1}}},
    // The bees before his eyes stay; a second later they sting, and the bite's sequence runs.
    {"BEES_BITTEN",
     1,
     {{"overlay BeesOnScreen shown", 0},
      {"overlay BeesOnScreen hidden", -1},
      {"overlay ScreenHurtEffect shown", 1},
      {"overlay ScreenHurtEffect hidden", 1.3}}},
};

struct LosingScript : ::testing::TestWithParam<LosingRun> {
    testsupport::TempDir temp;
    std::string save = "--save " + (temp.path() / "prefs.db").string();
};

TEST_P(LosingScript, TheFailScreenShowsThePopupOfItsReason) {
    const LosingRun l = GetParam();
    const std::string ep = std::to_string(l.episode), lv = std::to_string(l.level);
    const RunResult r = Runner("play --scene GamePlay --episode " + ep + " --level " + lv + " --variant " + l.variant +
                               " --seed 7 --seconds 150 --script " + (kScripts / l.script).string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("\n  variant    " + Template(l.episode, l.level, l.variant) + "\n"), std::string::npos)
        << r.out;
    const std::string fail = "progress  Fail Neighbour Episode" + ep + " Mission" + lv + " 0";
    const std::string failScreen = std::string("screen    level fail, showing ") + l.popup + "\n";
    // The level is lost once: nothing after its reason fails it again or opens another screen.
    EXPECT_EQ(Count(r.out, fail), 1) << r.out;
    EXPECT_EQ(Count(r.out, "screen    level fail"), 1) << r.out;
    if (l.caught) {
        EXPECT_EQ(FirstOutOfOrder(r.out, {"design    Gameplay:PlayerCaught", fail}), "") << r.out;
        // Caught once: nothing she sees while she holds him starts another chase and catch.
        EXPECT_EQ(Count(r.out, "design    Gameplay:PlayerCaught\n"), 1) << r.out;
        EXPECT_EQ(Count(r.out, "design    Gameplay:PlayerCaught:EscapeScreen:Show"), 1) << r.out;
    } else if (l.hazard) {
        // A felled pupil is not caught as well, though she may come to where he lies.
        EXPECT_EQ(r.out.find("design    Gameplay:PlayerCaught"), std::string::npos) << "the hazard, not her\n" << r.out;
        const double hurt = TimeOf(r.out, std::string("pupil     state ") + l.hazard + "\n");
        ASSERT_GE(hurt, 0) << r.out;
        const HazardSequence* sequence = nullptr;
        for (const HazardSequence& h : kHazardSequences)
            if (std::string(h.state) == l.hazard) sequence = &h;
        ASSERT_NE(sequence, nullptr) << "no sequence for " << l.hazard;
        for (const OverlayStep& step : sequence->overlays) {
            const double at = TimeOf(r.out, std::string("pupil     ") + step.line + "\n");
            if (step.after < 0) EXPECT_EQ(at, -1) << step.line << "\n" << r.out;
            else EXPECT_NEAR(at, hurt + step.after, 0.05) << step.line << "\n" << r.out;
        }
        EXPECT_NEAR(TimeOf(r.out, fail), hurt + sequence->failed, 0.05) << r.out;
        EXPECT_NEAR(TimeOf(r.out, "pupil     falls\n"), hurt + sequence->failed + 0.7, 0.05) << r.out;
        EXPECT_NEAR(TimeOf(r.out, failScreen), hurt + sequence->failed + 2.5, 0.05) << r.out;
    } else {
        EXPECT_EQ(r.out.find("design    Gameplay:PlayerCaught"), std::string::npos) << "she finds the prank, not him\n"
                                                                                     << r.out;
        EXPECT_NE(r.out.find(fail), std::string::npos) << r.out;
    }
    EXPECT_NE(r.out.find("\n  result     failed\n"), std::string::npos) << r.out;
    // Only the reason's popup: the line would name both if both showed.
    EXPECT_NE(r.out.find(std::string("\n  popup      ") + l.popup + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(failScreen), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  coins      +0, balance 0\n"), std::string::npos) << r.out;
    EXPECT_EQ(ErrorLines(r.out), "");
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, LosingScript,
    ::testing::Values(
        // A pupil who walks into the house while she is about: she sees him and catches him.
        LosingRun{"ep1_caught_in_level2.json", 1, 2, "A", true, "PrankFailPopup"},
        LosingRun{"ep2_caught_in_level1.json", 2, 1, "B", true, "PrankFailPopup"},
        LosingRun{"ep3_caught_in_level1.json", 3, 1, "B", true, "PrankFailPopup"},
        LosingRun{"ep0_caught_in_level3.json", 0, 3, "B", true, "PrankFailPopup"},
        // He stuns her as she runs at him and stands before her as she comes to: she catches
        // him at once, and her sight, back on as she wakes, sees him in her catch.
        LosingRun{"ep1_caught_as_she_comes_to_in_level13a.json", 1, 13, "A", true, "PrankFailPopup"},
        // The wrong item in the prank's place: she comes to it and finds what was done.
        LosingRun{"ep1_detected_in_level12.json", 1, 12, "B", false, "PrankDetectedPopup"},
        LosingRun{"ep2_detected_in_level3.json", 2, 3, "B", false, "PrankDetectedPopup"},
        LosingRun{"ep3_detected_in_level3.json", 3, 3, "B", false, "PrankDetectedPopup"},
        LosingRun{"ep0_detected_in_level1.json", 0, 1, "B", false, "PrankDetectedPopup"},
        // A hazard he walks into: the key put to the bare wire without gloves, the key put to the
        // lizard tank, the yard's beehive taken without gloves, the store room's fuse box touched
        // with a bare hand, the garden's hive he stones, the firecracker put in the front yard's
        // bonfire, the bomb put to the amplifier's bare lead.
        LosingRun{"ep1_shocked_in_level2.json", 1, 2, "A", false, "PrankFailPopup", "ELECTRIC_SHOCK"},
        LosingRun{"ep1_bitten_in_level2b.json", 1, 2, "B", false, "PrankFailPopup", "LIZZARDBITTEN"},
        LosingRun{"ep1_stung_in_level3a.json", 1, 3, "A", false, "PrankFailPopup", "BEES_BITTEN"},
        LosingRun{"ep1_shocked_by_the_fuse_box_in_level3.json", 1, 3, "C", false, "PrankFailPopup", "ELECTRIC_SHOCK"},
        LosingRun{"ep2_stung_in_level1.json", 2, 1, "B", false, "PrankFailPopup", "BEES_BITTEN"},
        LosingRun{"ep1_blown_up_in_level11a.json", 1, 11, "A", false, "PrankFailPopup", "EXPLOSION"},
        LosingRun{"ep2_bombed_in_level2a.json", 2, 2, "A", false, "PrankFailPopup", "ELECTRICBOMBEXPLODE"}),
    [](const ::testing::TestParamInfo<LosingRun>& info) {
        const std::string name = info.param.script;
        return name.substr(0, name.size() - 5);
    });

}  // namespace

namespace {

/// A hazard a worn pair of gloves keeps off: the losing script's own walk, with the gloves bought
/// from the stock and worn once he first stops.
struct GlovedRun {
    const char* script;  // the shipped script that loses to the hazard bare-handed
    int episode;
    int level;
    const char* variant;
    const char* hazard;
};
void PrintTo(const GlovedRun& g, std::ostream* os) { *os << g.script << " with gloves"; }

struct GlovedPupil : ::testing::TestWithParam<GlovedRun> {
    testsupport::TempDir temp;
    std::filesystem::path store = temp.path() / "prefs.db";
};

TEST_P(GlovedPupil, TheSameWalkInGlovesBoughtFromTheStockIsNotHurt) {
    const GlovedRun g = GetParam();
    std::ifstream in(kScripts / g.script);
    const nlohmann::json bare = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(bare.is_array() && bare.size() > 3) << g.script;
    // The privacy answer a fresh store asks for, then his first walk, which ends past her
    // opening cutaway, when the stock's button answers.
    nlohmann::json gloved = nlohmann::json::array({bare[0], bare[1], bare[2]});
    const char* const stock = "HUD/GameplayStockInventory/";
    for (const nlohmann::json& step : {
             nlohmann::json{{"click", "HUD/InventoryTrayCanvas/OpenStoreButton"}},
             nlohmann::json{{"click", std::string(stock) + "InventoryScroll/Content/GLOVES/Button"}},  // buys them
             nlohmann::json{{"click", std::string(stock) + "InventoryScroll/Content/GLOVES/Button"}},  // wears them
             nlohmann::json{{"click", std::string(stock) + "CloseButton"}}}) {
        gloved.push_back(step);
        gloved.push_back({{"wait", 0.5}});
    }
    // The rest of the walk, less its wait for the fail screen: long enough for any hazard to fail.
    for (std::size_t i = 3; i < bare.size(); ++i)
        if (!bare[i].contains("waitFor")) gloved.push_back(bare[i]);
    gloved.push_back({{"wait", 6}});
    const std::filesystem::path script = temp.path() / "gloved.json";
    std::ofstream(script) << gloved.dump();

    // A player who saved the gloves' price.
    ASSERT_EQ(Runner("prefs --save " + store.string() + " set CURRENTBALANCE 120 --int").code, 0);
    const std::string ep = std::to_string(g.episode), lv = std::to_string(g.level);
    const RunResult r = Runner("play --scene GamePlay --episode " + ep + " --level " + lv + " --variant " + g.variant +
                               " --seed 7 --seconds 60 --script " + script.string() + " --save " + store.string());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("resource  Sink 金币 120 InventoryItem GLOVES\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("pupil     hands show GLOVES\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(std::string("pupil     state ") + g.hazard), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("pupil     overlay"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("pupil     falls"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("screen    level fail"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("script    not ended"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  coins      -120, balance 0\n"), std::string::npos) << r.out;
    EXPECT_EQ(ErrorLines(r.out), "");
}

// The hazards that test for gloves; the lizard and the stoned hive's bees do not care.
INSTANTIATE_TEST_SUITE_P(Shipped, GlovedPupil,
                         ::testing::Values(GlovedRun{"ep1_shocked_in_level2.json", 1, 2, "A", "ELECTRIC_SHOCK"},
                                           GlovedRun{"ep1_stung_in_level3a.json", 1, 3, "A", "BEES_BITTEN"},
                                           GlovedRun{"ep1_shocked_by_the_fuse_box_in_level3.json", 1, 3, "C",
                                                     "ELECTRIC_SHOCK"}),
                         [](const ::testing::TestParamInfo<GlovedRun>& info) {
                             const std::string name = info.param.script;
                             return name.substr(0, name.size() - 5);
                         });

/// A shipped script that loses to a hazard, and the overlay that shows as the hazard fails him.
struct PausedFall {
    const char* script;
    int episode;
    int level;
    const char* variant;
    const char* overlay;
};
void PrintTo(const PausedFall& f, std::ostream* os) { *os << f.script << " paused"; }

struct PauseAfterAHazard : ::testing::TestWithParam<PausedFall> {
    testsupport::TempDir temp;

    /// The shipped script's walk into the hazard, up to its wait for the fail screen, in `walk`.
    void WalkIntoTheHazard(nlohmann::json& walk) {
        const PausedFall f = GetParam();
        std::ifstream in(kScripts / f.script);
        const nlohmann::json shipped = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(shipped.is_array()) << f.script;
        walk = nlohmann::json::array();
        for (const nlohmann::json& step : shipped) {
            if (step.contains("waitFor")) break;
            walk.push_back(step);
        }
    }
    /// `script`, written as `name`, played by the runner in the hazard's level from a fresh store.
    RunResult PlayInTheLevel(const nlohmann::json& script, const char* name) {
        const PausedFall f = GetParam();
        const std::filesystem::path file = temp.path() / name;
        std::ofstream(file) << script.dump();
        return Runner("play --scene GamePlay --episode " + std::to_string(f.episode) + " --level " +
                      std::to_string(f.level) + " --variant " + f.variant + " --seed 7 --seconds 80 --script " +
                      file.string() + " --save " + (temp.path() / "prefs.db").string());
    }
};

// Between the hazard and its fail screen the pause button still stands; a pause and resume there
// gave the HUD's buttons back, to stay under the fail screen. The lost level now pauses no more.
TEST_P(PauseAfterAHazard, ThePauseButtonDoesNothingWhileTheFailScreenIsOnItsWay) {
    const PausedFall f = GetParam();
    nlohmann::json script;
    WalkIntoTheHazard(script);
    ASSERT_FALSE(HasFatalFailure());
    const char* const failPopup = "HUD/LevelFailedParentCanvas/LevelFailScreen(Clone)/PrankFailPopup";
    for (const nlohmann::json& step : {nlohmann::json{{"waitFor", f.overlay}}, nlohmann::json{{"wait", 0.3}},
                                       nlohmann::json{{"click", "HUD/PauseButton"}}, nlohmann::json{{"wait", 1}},
                                       // Resumes, were the game paused; otherwise nothing takes it.
                                       nlohmann::json{{"key", "Escape"}}, nlohmann::json{{"waitFor", failPopup}},
                                       nlohmann::json{{"wait", 1}},
                                       nlohmann::json{{"waitFor", "HUD/HUDItems/InteractButton"}}})
        script.push_back(step);

    const RunResult r = PlayInTheLevel(script, "paused.json");
    ASSERT_EQ(r.code, 0) << r.out;
    const std::size_t pressed = r.out.find("input     click HUD/PauseButton");
    ASSERT_NE(pressed, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("clock     time scale 0", pressed), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Pause AudioListener", pressed), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("screen    level fail, showing PrankFailPopup", pressed), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("script    not ended: still waiting for HUD/HUDItems/InteractButton"), std::string::npos)
        << "the HUD's buttons came back under the fail screen\n"
        << r.out;
    EXPECT_EQ(ErrorLines(r.out), "") << r.out;
}

// A hazard fails the level once: the interact button pressed again at the hazard while the
// first hazard runs (the hive's bees already on him) sent a second fail and a second fall.
TEST_P(PauseAfterAHazard, ASecondPressAtTheHazardFailsTheLevelNoSecondTime) {
    nlohmann::json script;
    WalkIntoTheHazard(script);
    ASSERT_FALSE(HasFatalFailure());
    for (const nlohmann::json& step :
         {nlohmann::json{{"wait", 0.95}}, nlohmann::json{{"click", "HUD/HUDItems/InteractButton"}, {"ifShown", true}},
          nlohmann::json{{"waitFor", "HUD/LevelFailedParentCanvas/LevelFailScreen(Clone)/PrankFailPopup"}},
          nlohmann::json{{"wait", 2}}})
        script.push_back(step);

    const RunResult r = PlayInTheLevel(script, "twice.json");
    ASSERT_EQ(r.code, 0) << r.out;
    std::size_t fails = 0;
    for (std::size_t at = r.out.find("progress  Fail "); at != std::string::npos; at = r.out.find("progress  Fail ", at + 1))
        ++fails;
    EXPECT_EQ(fails, 1u) << r.out;
    EXPECT_EQ(ErrorLines(r.out), "") << r.out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, PauseAfterAHazard,
                         ::testing::Values(PausedFall{"ep1_shocked_in_level2.json", 1, 2, "A", "HUD/ScreenElectricEffect"},
                                           PausedFall{"ep1_bitten_in_level2b.json", 1, 2, "B", "HUD/ScreenHurtEffect"},
                                           PausedFall{"ep1_stung_in_level3a.json", 1, 3, "A", "HUD/ScreenHurtEffect"}),
                         [](const ::testing::TestParamInfo<PausedFall>& info) {
                             const std::string name = info.param.script;
                             return name.substr(0, name.size() - 5);
                         });

}  // namespace
