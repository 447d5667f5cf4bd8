/*
 * Starts the runner with command lines for playing a level and checks what comes back: the exit
 * code, the printed timeline and summary, and the values left in the prefs store. A test composes
 * its options, usually with the fixture's save option so that runs within it share one store, and
 * then searches the output text for the expected lines. Order is checked by comparing the
 * positions at which lines are found. State passes from one run to the next through the store
 * alone, so the tests that need a particular past either play first or write the value with the
 * prefs command.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::Runner;
using testsupport::RunResult;

// GoogleTest builds a new fixture for every test, so no test sees another's store. The directory
// has to be declared before the save option, whose initializer reads its path.
struct LevelRunner : ::testing::Test {
    testsupport::TempDir temp;
    std::string save = "--save " + (temp.path() / "prefs.db").string();
};

TEST_F(LevelRunner, PlayingALevelBuildsItStartsItAndCountsThePlayBeforeItsDelayedSteps) {
    // Kept in one string so that the second run repeats the first exactly, store included; only
    // what the first run saved can make their play counts differ.
    const std::string play = "play --scene GamePlay --episode 1 --level 2 --seconds 2 --seed 3 " + save;
    RunResult first = Runner(play);
    ASSERT_EQ(first.code, 0) << first.out;
    const std::size_t scene = first.out.find("scene     GamePlay");
    const std::size_t start = first.out.find("progress  Start Neighbour Episode1 Mission2 0");
    const std::size_t counted = first.out.find("continue  level 2, play 1");
    ASSERT_NE(scene, std::string::npos) << first.out;
    ASSERT_NE(start, std::string::npos) << first.out;
    ASSERT_NE(counted, std::string::npos) << first.out;
    EXPECT_LT(scene, start);
    EXPECT_LT(start, counted);
    // Two seconds give 120 frames, so the run steps at 60 frames a second.
    EXPECT_NE(first.out.find("ended after 120 frames"), std::string::npos) << first.out;

    // The scene ends with the run and saves into the store, so the next run is the second play.
    RunResult second = Runner(play);
    EXPECT_NE(second.out.find("continue  level 2, play 2"), std::string::npos) << second.out;
    RunResult counters = Runner("prefs " + save + " get TrackOfLevelPlayIterations");
    // Searching backwards from position 0 matches only at the very start of the output, so this is
    // a prefix check. The entries go by level from 1: level 2 holds the two plays, while its
    // neighbours, levels 1 and 3, stay at 0.
    EXPECT_EQ(counters.out.rfind("[0,2,0,", 0), 0u) << counters.out;
    EXPECT_EQ(Runner("prefs " + save + " get PlayerEnteranceDoors").out, "[]\tString\n");
}

TEST_F(LevelRunner, TheFirstPlayOfTheTutorialLevelBuildsItsFirstVariant) {
    // No episode is given, and the start line expected below names Episode1, so this also holds
    // the option's default.
    RunResult r = Runner("play --scene GamePlay --level 1 --seconds 0.5 " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("NPLAYED"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("progress  Start Neighbour Episode1 Mission1 0"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("continue  level 1, play 1"), std::string::npos) << r.out;
}

// A new player's first start straight into a level: the splash's privacy panel stands over it
// and holds it until he answers. Nothing of the level moves on under the panel (she reaches no
// task, the level's play time stands), and the answer sets it going.
TEST_F(LevelRunner, AFreshStoresLevelWaitsUnderThePrivacyPanelUntilItIsAnswered) {
    const std::string script = (temp.path() / "answer.json").string();
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before the runner opens it. Its waits add up to 11 seconds, which fits in
    // the 12 second run.
    std::ofstream(script) << R"([{"wait": 5}, {"click": "GDPR/GDPR_Panel/AcceptButton"}, {"wait": 6}])";
    const RunResult r =
        Runner("play --scene GamePlay --episode 1 --level 1 --seconds 12 --script " + script + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    const std::size_t answer = r.out.find("    5.000s  input     click GDPR/GDPR_Panel/AcceptButton\n");
    ASSERT_NE(answer, std::string::npos) << r.out;
    // Cut at the start of the answer's own line, so that line and what follows it count as after.
    // The same clock line can then be required absent from the first part and present in the
    // second.
    const std::string under = r.out.substr(0, answer), after = r.out.substr(answer);
    EXPECT_NE(under.find("design    GDPRPanel:Show"), std::string::npos) << r.out;
    for (const char* line : {"clock     time scale 1", "teacher   arrives at "})
        EXPECT_EQ(under.find(line), std::string::npos) << "'" << line << "' under the panel:\n" << r.out;
    for (const char* line : {"design    GDPRPanel:Accept", "clock     time scale 1",
                             "teacher   arrives at StandAndCheckHerNails1"})
        EXPECT_NE(after.find(line), std::string::npos) << "'" << line << "' after the answer:\n" << r.out;
    // The run's 12 seconds less the 5 spent under the panel.
    EXPECT_NE(r.out.find("\n  play time  7.00 s\n"), std::string::npos) << "played from the answer on\n" << r.out;
}

TEST_F(LevelRunner, PlayPrintsTheTeachersRoutineAndTraceDrawsHerWalk) {
    const std::string svg = (temp.path() / "walk.svg").string();
    // Her routine does not move under the privacy panel, so this run needs a store in which
    // consent is already answered.
    RunResult r = Runner("play --scene GamePlay --episode 1 --level 1 --seconds 12 --trace " + svg + " " +
                         testsupport::ConsentAnsweredSave(temp.path() / "prefs.db"));
    ASSERT_EQ(r.code, 0) << r.out;
    // Ep1Level1's first two slots, its intro cutaway from slot 1 until slot 2 starts.
    std::size_t at = 0;
    for (const char* line :
         {"teacher   full-screen cutaway on", "teacher   sets off for StandAndCheckHerNails1 (slot 1)",
          "teacher   pose Walk", "teacher   arrives at StandAndCheckHerNails1", "teacher   pose SeeingNails",
          "teacher   full-screen cutaway off", "teacher   sets off for yawn (slot 2)", "teacher   arrives at yawn",
          "teacher   pose Yawn", "audio     Play Neighbour TeacherYawn"}) {
        // Searching on from the last match makes a line that is printed too early count as
        // missing.
        const std::size_t found = r.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "'" << line << "' is missing or out of order:\n" << r.out;
        at = found;
    }
    std::ifstream file(svg);
    const std::string drawing((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that was never written reads as an empty string, so this one check covers both a
    // missing drawing and one that is not SVG. It stops the test before the parts are looked for.
    ASSERT_EQ(drawing.rfind("<svg", 0), 0u) << "no drawing written";
    for (const char* part : {"<g id=\"navmesh\">", "<g id=\"walls\">", "<g id=\"doors\">",
                             "<title>StandAndCheckHerNails1(Clone)</title>", "<polyline id=\"teacher\""})
        EXPECT_NE(drawing.find(part), std::string::npos) << part;
}

TEST_F(LevelRunner, TheLevelOptionsAreCheckedAndExplained) {
    // Bad usage exits with 2, here a level without a scene and then a level that is not a number.
    // A well-formed command naming a scene that does not exist exits with 1.
    EXPECT_EQ(Runner("play --level 2 " + save).code, 2);
    EXPECT_EQ(Runner("play --scene GamePlay --level two " + save).code, 2);
    RunResult missing = Runner("play --scene Nowhere " + save);
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.out.find("no scene 'Nowhere'"), std::string::npos) << missing.out;
    RunResult help = Runner("play --help");
    for (const char* word : {"--scene NAME", "--episode E", "--level L", "IncreaseLevelPlayIterations"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

/// A level built with or without --variant, and the template the build took.
struct VariantCase {
    const char* options;  // after --scene GamePlay
    bool tutorialPlayed;  // level 1's tutorial stored as played before the run
    // The first variant's template carries no letter, so asking for A in episode 2 level 4 expects
    // plain Ep2Level4.
    const char* built;
};

TEST_F(LevelRunner, VariantBuildsTheVariantAskedForAndTheSummaryNamesTheOneBuilt) {
    const VariantCase cases[] = {
        {"--episode 1 --level 3 --variant C", false, "Ep1Level3C"},
        {"--episode 1 --level 3 --variant Ep1Level3B", false, "Ep1Level3B"},
        {"--episode 2 --level 4 --variant A", false, "Ep2Level4"},
        {"--episode 0 --level 2 --variant B", false, "Ep0Level2B"},
        {"--episode 2 --level 5 --variant b", false, "Ep2Level5B"},
        // Asked for, the replay variant of a tutorial level is built before the tutorial was played.
        {"--episode 1 --level 1 --variant B", false, "Ep1Level1B"},
        // Without it, a tutorial level builds its first variant until played, then never again.
        {"--episode 1 --level 1", false, "Ep1Level1"},
        {"--episode 1 --level 1", true, "Ep1Level1B"},
        // The first variant asked for is built even once the tutorial was played.
        {"--episode 1 --level 1 --variant A", true, "Ep1Level1"},
    };
    for (const VariantCase& c : cases) {
        // A store for each case instead of the fixture's, because a tutorial marked as played in
        // one case would change which variant a later one builds.
        testsupport::TempDir fresh;
        const std::string store = "--save " + (fresh.path() / "prefs.db").string();
        if (c.tutorialPlayed) {
            ASSERT_EQ(Runner("prefs " + store + " set ITLP0 1 --int").code, 0);
        }
        const RunResult r = Runner(std::string("play --scene GamePlay ") + c.options + " --seconds 0.5 " + store);
        ASSERT_EQ(r.code, 0) << c.options << "\n" << r.out;
        // The line break after the name makes the match exact: without it, an expected Ep1Level1
        // would also be found in Ep1Level1B.
        EXPECT_NE(r.out.find(std::string("\n  variant    ") + c.built + "\n"), std::string::npos)
            << c.options << (c.tutorialPlayed ? " (played)" : "") << "\n" << r.out;
        EXPECT_EQ(testsupport::ErrorLines(r.out), "") << c.options;
    }
}

// Covers two refusals: a variant the chosen level does not have, answered with the list of those
// it has, and a variant given where the option does not apply. A full template name from another
// level is refused like an unknown letter, and the message repeats the value as typed, lower case
// included.
TEST_F(LevelRunner, AVariantTheLevelLacksIsRefusedNamingTheOnesItHas) {
    const std::pair<const char*, const char*> cases[] = {
        {"--scene GamePlay --episode 1 --level 3 --variant D",
         "--variant D: episode 1 level 3 has the variants A (Ep1Level3), B (Ep1Level3B), C (Ep1Level3C)"},
        {"--scene GamePlay --episode 2 --level 1 --variant Ep1Level1B",
         "--variant Ep1Level1B: episode 2 level 1 has the variants A (Ep2Level1), B (Ep2Level1B)"},
        {"--scene GamePlay --episode 3 --level 5 --variant c",
         "--variant c: episode 3 level 5 has the variants A (Ep3Level5), B (Ep3Level5B)"},
        {"--variant B", "--episode, --level and --variant go with --scene"},
        {"--demo --variant B", "--demo plays its own script from a fresh store; it takes no --variant"},
    };
    for (const auto& [options, message] : cases) {
        const RunResult r = Runner(std::string("play ") + options + " " + save);
        EXPECT_EQ(r.code, 2) << options << "\n" << r.out;
        EXPECT_NE(r.out.find(std::string("pranklore play: ") + message + "\n"), std::string::npos)
            << options << "\n" << r.out;
        // The refusal has to come before the level starts, which is also why these cases can share
        // the fixture's store.
        EXPECT_EQ(r.out.find("progress  Start"), std::string::npos) << options << ": nothing is played";
    }
    EXPECT_NE(Runner("play --help").out.find("--variant V"), std::string::npos);
}

}  // namespace
