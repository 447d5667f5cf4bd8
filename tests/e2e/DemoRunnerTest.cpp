/*
 * Runs the demo command through Runner and judges it by its exit code and printed text, plus the
 * folders it leaves behind. The fixture redirects two environment variables before each test and
 * puts them back afterwards, so a run must start after SetUp to be kept inside the test's folder.
 * The cases check the order of the timeline and its closing summary, that a repeated seed repeats
 * the output, the column layout with and without the verbose option, and the exit codes of a
 * shortened or refused demo.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Runner;
using testsupport::RunResult;

/// The demo runs with the temporary folder and the data folder pointed into a folder of the
/// test's own, so the test sees what it leaves behind and that the player's store is not used.
struct DemoRunner : ::testing::Test {
    // Must stay declared before the two paths below: members initialise in declaration order, and
    // both paths are built from this folder's path.
    testsupport::TempDir temp;
    fs::path tmp = temp.path() / "tmp";
    fs::path data = temp.path() / "data";
    // Copies rather than the pointers getenv returns, because a later setenv may invalidate those.
    // Empty stands for a variable that was not set.
    std::string savedTmp, savedData;
    void SetUp() override {
        // Only the temporary folder is created. The data folder is left absent so that its mere
        // existence after a run shows that something was written there.
        fs::create_directories(tmp);
        if (const char* t = std::getenv("TMPDIR")) savedTmp = t;
        if (const char* d = std::getenv("XDG_DATA_HOME")) savedData = d;
        ::setenv("TMPDIR", tmp.c_str(), 1);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    }
    // Runs even after a failed ASSERT in the test body, so tests that follow in the same process
    // get the earlier environment back.
    void TearDown() override {
        Restore("TMPDIR", savedTmp);
        Restore("XDG_DATA_HOME", savedData);
    }
    static void Restore(const char* name, const std::string& value) {
        if (value.empty()) ::unsetenv(name);
        else ::setenv(name, value.c_str(), 1);
    }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST_F(DemoRunner, TheDemoGoesFromTheSplashThroughTheWonLevelBackToTheMenuAndSumsItUp) {
    const RunResult run = Runner("play --demo");
    ASSERT_EQ(run.code, 0) << run.out;
    const std::string& out = run.out;
    std::size_t at = 0;
    // Each search starts where the previous step was found, so the steps must appear in this
    // order, with any other output allowed between them. A step may match part of a line, as
    // "/LowerButtons/HomeButton" does; the newline in "scene     Menu\n" keeps it from matching
    // "scene     Menu (async)".
    for (const char* step :
         {"design    GDPRPanel:Show", "scene     Splash", "design    Splash",
          "input     click GDPR/GDPR_Panel/AcceptButton", "design    GDPRPanel:Accept", "scene     Menu (async)", "input     click StoryBoard/NextButton",
          "typed     Today she took my comic", "input     click StoryBoard/ContinueButton", "scene     LoadingScene", "typed     ", "scene     GamePlay (async)",
          "progress  Start Neighbour Episode1 Mission1 0", "input     click LoadingScreen/Continue",
          "continue  level 1, play 1", "input     script ep1_level1_mouse_trap", "input     click HUD/HUDItems/DropButton",
          "teacher   pose HandStuckInMouseTrap", "progress  Complete Neighbour Episode1 Mission1 0",
          "resource  Source 金币 50 LevelComplete LevelComplete", "/LowerButtons/HomeButton", "scene     Menu\n",
          "input     click PlayerSelection/GirlButton",
          "design    MainMenu:PlayerSelectionScreen:PlayerSelected:Girl", "input     click MainMenu/Canvas/LevelScreen/CareerButton",
          "design    MainMenu:CareerMode", "ended after "}) {
        const std::size_t found = out.find(step, at);
        ASSERT_NE(found, std::string::npos) << "'" << step << "' is missing or out of order:\n" << out;
        at = found;
    }
    const std::vector<std::string> lines = Lines(out);
    // Guards the iterator arithmetic below, which takes the last eight lines as the summary. A
    // line added to or dropped from the summary shifts every index.
    ASSERT_GE(lines.size(), 8u);
    const std::vector<std::string> summary(lines.end() - 8, lines.end());
    EXPECT_EQ(summary[0], "summary");
    EXPECT_EQ(summary[1], "  level      episode 1 level 1");
    EXPECT_EQ(summary[2], "  variant    Ep1Level1") << "a new player's first level is the tutorial's";
    EXPECT_EQ(summary[3], "  result     won");
    EXPECT_EQ(summary[4], "  coins      +50, balance 50") << "a fresh store";
    EXPECT_EQ(summary[5], "  stars      0");
    // rfind with position 0 is a starts-with test. Only the first digit of the time is fixed, so
    // 31 and 38 seconds both pass.
    EXPECT_EQ(summary[6].rfind("  play time  3", 0), 0u) << "about half a minute from Continue to the win: " << summary[6];
    EXPECT_EQ(summary[7].rfind("  frames     ", 0), 0u);

    EXPECT_TRUE(fs::is_empty(tmp)) << "the demo's store went with its folder";
    EXPECT_FALSE(fs::exists(data)) << "the player's own store is never opened";
}

TEST_F(DemoRunner, TheSameSeedGivesTheSameTimelineTwice) {
    const RunResult first = Runner("play --demo --seed 4");
    const RunResult second = Runner("play --demo --seed 4");
    ASSERT_EQ(first.code, 0) << first.out;
    // Compares the whole output, so any printed value that differs between runs, such as a
    // wall-clock time, would fail here.
    EXPECT_EQ(second.out, first.out);
}

TEST_F(DemoRunner, TimelineLinesStandInAlignedColumnsAndQuietOnesAreFoldedUnlessVerbose) {
    const RunResult quiet = Runner("play --demo");
    ASSERT_EQ(quiet.code, 0) << quiet.out;
    int timelineLines = 0;
    for (const std::string& line : Lines(quiet.out)) {
        // Picks timeline lines by shape: in "   12.345s  " the dot is at column 5, the "s" at 9
        // and two spaces follow. The length test comes first so the indexing stays in range.
        if (line.size() < 12 || line[5] != '.' || line[9] != 's' || line.substr(10, 2) != "  ") continue;
        ++timelineLines;
        if (line.find("ended after") != std::string::npos) continue;
        // "   12.345s  source    event": the source from column 12, the event from column 22.
        ASSERT_GT(line.size(), 22u) << line;
        // Column 21 must be blank, so a source has at most nine characters before the event at
        // column 22.
        EXPECT_NE(line[12], ' ') << line;
        EXPECT_EQ(line[21], ' ') << line;
        EXPECT_NE(line[22], ' ') << line;
    }
    // Without this count, a changed time format would make the filter skip every line and the
    // column checks would pass unused.
    EXPECT_GT(timelineLines, 50);
    EXPECT_EQ(quiet.out.find("Footstep"), std::string::npos) << quiet.out;
    EXPECT_EQ(quiet.out.find("event Is::"), std::string::npos) << "the design line says it once";
    bool folded = false;  // a quiet line counting footsteps, alone or beside the hint button's blinks
    for (const std::string& line : Lines(quiet.out))
        folded = folded || (line.find("  quiet     ") != std::string::npos && line.find(" footsteps") != std::string::npos &&
                            line.find(" since ") != std::string::npos);
    EXPECT_TRUE(folded) << quiet.out;

    const RunResult verbose = Runner("play --demo --verbose");
    ASSERT_EQ(verbose.code, 0) << verbose.out;
    EXPECT_NE(verbose.out.find("PlayOneShot CharacterSelector/Player0(Clone) Footstep"), std::string::npos);
    EXPECT_NE(verbose.out.find("Play HUD/HUDItems/HintsButton/BlinkSound HintBlink"), std::string::npos);
    EXPECT_NE(verbose.out.find("log       debug   event Is:: Splash"), std::string::npos);
    EXPECT_EQ(verbose.out.find("footsteps since"), std::string::npos);
}

TEST_F(DemoRunner, ADemoCutShortFailsAndTheDemoTakesNoStoreOrScriptOfItsOwn) {
    // A shortened run exits with 1 and still prints its summary, while a refused option below
    // exits with 2, so a caller can tell the two apart.
    const RunResult cut = Runner("play --demo --seconds 10");
    EXPECT_EQ(cut.code, 1) << cut.out;
    EXPECT_NE(cut.out.find("  result     unfinished"), std::string::npos) << cut.out;
    EXPECT_NE(cut.out.find("had not ended after 10 s"), std::string::npos) << cut.out;
    // Each option is tried alone beside the demo option, so one refusal cannot hide another that
    // is accepted.
    for (const char* other : {"--save x.db", "--script s.json", "--scene GamePlay"}) {
        const RunResult refused = Runner(std::string("play --demo ") + other);
        EXPECT_EQ(refused.code, 2) << other;
        EXPECT_NE(refused.out.find("fresh store"), std::string::npos) << refused.out;
    }
}

}  // namespace
