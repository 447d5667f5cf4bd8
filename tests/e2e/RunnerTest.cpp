/*
 * Runs the game's command-line runner end to end and judges it from outside, by its exit code, its
 * printed text and the files it leaves on disk. Tests that need input write JSON content, input
 * scripts or a store into a temporary folder, name those paths on the command line and search the
 * output for exact text. Commands within one test share state through that folder, so their order
 * matters. Where the order of events counts, positions in the output are compared. The play-online
 * script is started through a shell instead, and its help is checked against its own source.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/CodeTagsFixture.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using testsupport::Runner;
using testsupport::RunResult;

// Binary mode keeps the bytes as they are on disk, which the untouched-store comparison relies on.
// A file that cannot be opened reads as an empty string rather than an error, so a check for a
// leading "<svg" fails when the drawing was never written.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// GoogleTest builds a new fixture for each test, so no store or content carries over from one test
// to the next. `temp` has to stay declared above `dir`: members are initialised in declaration
// order, and `dir` takes its value from `temp`.
struct RunnerTest : ::testing::Test {
    testsupport::TempDir temp;
    fs::path dir = temp.path();
    // Gives a path and creates nothing. The runner makes the store on first use, and calls within
    // one test that pass this path work on the same store.
    std::string Store() const { return (dir / "prefs.db").string(); }
};

// No --content is given, so the runner falls back on its own default content. The comma in ", 0
// errors" matters: without it, "10 errors" would match as well.
TEST_F(RunnerTest, TheShippedContentValidates) {
    RunResult r = Runner("validate");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(", 0 errors"), std::string::npos) << r.out;
}

// Three faults of different kinds are planted: an undeclared tag and an unknown component type on
// one object, and a file that does not parse. The broken file must not stop the run, since the
// other two errors are expected in the same output. Three files are written, yet the summary
// counts two as checked.
TEST_F(RunnerTest, ValidateReportsEveryErrorWithFileObjectAndField) {
    fs::create_directories(dir / "content/scenes");
    fs::create_directories(dir / "content/Resources/Props");
    // The tags the code looks for are spliced in as a JSON array, because each one left out is an
    // error of its own and would upset the total of 3. The stream is a temporary, destroyed at the
    // end of the statement, so the file is flushed and closed before the runner reads it.
    std::ofstream(dir / "content/project.json")
        << R"({"tags": )" + testsupport::DeclaredCodeTags() + R"(, "scenes": ["One"], "firstScene": "One"})";
    std::ofstream(dir / "content/scenes/One.json")
        << R"({"objects": [{"name": "Hub", "tag": "Nope", "components": [{"type": "NoSuchType"}]}]})";
    std::ofstream(dir / "content/Resources/Props/Broken.json") << "{ not json";
    RunResult r = Runner("validate --content " + (dir / "content").string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("One.json: object 'Hub': field 'tag': unknown tag 'Nope'"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("object 'Hub': field 'components[0]': unknown component type 'NoSuchType'"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Broken.json: not valid JSON"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("2 files checked, 3 errors"), std::string::npos) << r.out;
}

// A tag the code looks objects up by, which the project does not declare, can be carried by no
// object: the code's lookup never finds anything.
TEST_F(RunnerTest, ValidateReportsATagTheCodeLooksForThatTheProjectDoesNotDeclare) {
    fs::create_directories(dir / "content/scenes");
    std::string tags = testsupport::DeclaredCodeTags();
    // The comma and space in front belong to the text that is cut, so that the array stays valid
    // JSON: ["A", "VexaBody"] becomes ["A"]. This needs the tag not to be first in the list, and
    // the assertion stops the test if the text is not found; erasing at npos would throw.
    const std::string vexaBody = ", \"VexaBody\"";
    ASSERT_NE(tags.find(vexaBody), std::string::npos) << "the blanket camera looks for her body by its tag";
    // Copied before the erase, so the second half of the test can put the full list back.
    const std::string declared = tags;
    tags.erase(tags.find(vexaBody), vexaBody.size());
    std::ofstream(dir / "content/scenes/One.json") << R"({"objects": []})";
    std::ofstream(dir / "content/project.json") << R"({"tags": )" + tags + R"(, "scenes": ["One"], "firstScene": "One"})";
    RunResult r = Runner("validate --content " + (dir / "content").string());
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("project.json: field 'tags': the code looks for objects tagged \"VexaBody\", a tag the "
                         "project does not declare"),
              std::string::npos)
        << r.out;
    // The singular word and the line end pin the count to exactly one; ", 11 errors" or ", 2
    // errors" would not match.
    EXPECT_NE(r.out.find(", 1 error\n"), std::string::npos) << "only the missing tag: " << r.out;

    // The same project with the tag restored must pass. Nothing else differs between the two runs,
    // so the missing tag alone accounts for the failure above.
    std::ofstream(dir / "content/project.json", std::ios::trunc)
        << R"({"tags": )" + declared + R"(, "scenes": ["One"], "firstScene": "One"})";
    r = Runner("validate --content " + (dir / "content").string());
    EXPECT_EQ(r.code, 0) << r.out;
}

// What the player works by an on-screen button needs one that does something: validate names a
// button that shows and calls nothing, a part that only a button's call runs and that no button
// calls, and a tooltip left as an object's name.
TEST_F(RunnerTest, ValidateReportsAButtonWithNoCallAPartNoButtonReachesAndANameForATooltip) {
    fs::create_directories(dir / "content/scenes");
    fs::create_directories(dir / "content/Resources/Props");
    std::ofstream(dir / "content/project.json")
        << R"({"tags": )" + testsupport::DeclaredCodeTags() + R"(, "scenes": ["One"], "firstScene": "One"})";
    // The scene is left empty so that the errors counted at the end come from the Yard prefab
    // alone.
    std::ofstream(dir / "content/scenes/One.json") << R"({"objects": []})";
    // Each part twice: with no button reaching it, and as the shipped yard wires it.
    std::ofstream(dir / "content/Resources/Props/Yard.json") << R"({"object": {"name": "Yard", "children": [
        {"name": "Buttons", "components": [{"type": "Canvas"}], "children": [
          {"name": "Dead", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
          {"name": "Unshown", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
          {"name": "Lamp", "components": [{"type": "RectTransform"},
            {"type": "Button", "onClick": [{"target": {"ref": "Yard/LitLamp"}, "method": "lightOnOff"}]}]},
          {"name": "Stand", "components": [{"type": "RectTransform"},
            {"type": "Button", "onClick": [{"target": {"ref": "Yard/ShownStand"}, "method": "OnInteraction"}]}]},
          {"name": "Switch", "components": [{"type": "RectTransform"},
            {"type": "Button", "onClick": [{"target": {"ref": "Yard/WiredLights"}, "method": "LightOnOff"},
                                           {"target": {"ref": "Yard/TakenKey"}, "method": "onCollection"},
                                           {"target": {"ref": "Yard/RingingPhone"}, "method": "CallEnemy"}]}]}]},
        {"name": "DarkLamp", "components": [{"type": "LightInteraction", "interactionBtn": {"ref": "Yard/Buttons/Dead"}}]},
        {"name": "LitLamp", "components": [{"type": "LightInteraction", "interactionBtn": {"ref": "Yard/Buttons/Lamp"}}]},
        {"name": "DeadLights", "components": [{"type": "LightOnOFF"}]},
        {"name": "WiredLights", "components": [{"type": "LightOnOFF"}]},
        {"name": "LostKey", "components": [{"type": "Collectable", "ObjectID": 3}]},
        {"name": "TakenKey", "components": [{"type": "Collectable", "ObjectID": 4}]},
        {"name": "SilentPhone", "components": [{"type": "Apply_Interactable", "interactionBtn": {"ref": "Yard/Buttons/Dead"}}]},
        {"name": "RingingPhone", "components": [{"type": "Apply_Interactable", "interactionBtn": {"ref": "Yard/Buttons/Switch"}}]},
        {"name": "HiddenStand", "components": [{"type": "ToolPlacer", "interactionBtn": {"ref": "Yard/Buttons/Unshown"}}]},
        {"name": "ShownStand", "components": [{"type": "ToolPlacer", "interactionBtn": {"ref": "Yard/Buttons/Stand"}}]},
        {"name": "StandVolume", "components": [{"type": "Interactable", "interactionBtn": {"ref": "Yard/Buttons/Stand"}}]},
        {"name": "Star", "components": [{"type": "ItemCollection", "hasToolTip": true, "toolTipTex": "LivingRoomStar"}]},
        {"name": "Drink", "components": [{"type": "ItemCollection", "hasToolTip": true, "toolTipTex": "Energy drink"}]}]}})";
    const RunResult r = Runner("validate --content " + (dir / "content").string());
    EXPECT_EQ(r.code, 1) << r.out;
    // Six objects give seven errors, because HiddenStand is reported twice: its button Unshown has
    // no call, and no volume refers to that button either. ShownStand escapes the second complaint
    // through StandVolume, an Interactable that names the same button, Stand. DarkLamp and
    // SilentPhone share the button Dead but are reported differently, one for the button without a
    // call, the other for its own CallEnemy that no button reaches.
    const char* const reported[] = {
        "object 'Yard/DarkLamp': field 'LightInteraction.interactionBtn': its button shows in the volume and has no "
        "bound call",
        "object 'Yard/DeadLights': field 'LightOnOFF': no button calls its LightOnOff",
        "object 'Yard/LostKey': field 'Collectable.ObjectID': no button calls its onCollection",
        "object 'Yard/SilentPhone': field 'Apply_Interactable': no button calls its CallEnemy",
        "object 'Yard/HiddenStand': field 'ToolPlacer.interactionBtn': its button has no bound call",
        "object 'Yard/HiddenStand': field 'ToolPlacer.interactionBtn': nothing shows its button",
        "object 'Yard/Star': field 'InteractableItem.toolTipTex': the tooltip \"LivingRoomStar\" is a name in the "
        "code's way",
    };
    for (const char* line : reported) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    // The closing quote in the search text ends the object path as the error lines print it, so a
    // match means an error about that very object. Drink passes where Star fails because "Energy
    // drink" reads as words, while "LivingRoomStar" is run together like an identifier.
    for (const char* wired : {"LitLamp", "WiredLights", "TakenKey", "RingingPhone", "ShownStand", "Drink"})
        EXPECT_EQ(r.out.find(std::string("Yard/") + wired + "'"), std::string::npos) << wired << "\n" << r.out;
    // The total catches what the two loops cannot: an extra error on an object neither of them
    // names, such as StandVolume.
    EXPECT_NE(r.out.find("2 files checked, 7 errors"), std::string::npos) << r.out;
}

// The policy is wrong in three ways: it lacks a call the game makes (remoteMissionComplete), it
// gives ChangeAnimation a string where the game sends an int, and it allows GiveCoins, which the
// game never uses. The project declares no tags here, and accordingly no error total is asserted.
TEST_F(RunnerTest, ValidateChecksTheRoomPolicyAgainstTheGamesRemoteCallsBothWays) {
    fs::create_directories(dir / "content/scenes");
    fs::create_directories(dir / "content/server");
    std::ofstream(dir / "content/project.json") << R"({"scenes": ["One"], "firstScene": "One"})";
    std::ofstream(dir / "content/scenes/One.json") << R"({"objects": []})";
    std::ofstream(dir / "content/server/room_policy.json") << R"({"templates": [], "calls": [
        {"method": "ChangeAnimation", "args": [{"type": "string"}], "targets": ["Others"]},
        {"method": "GiveCoins", "args": [], "targets": ["Others"]}]})";
    RunResult r = Runner("validate --content " + (dir / "content").string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("the game's remote call remoteMissionComplete is not in the policy"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("remote call ChangeAnimation: the policy takes (string), the game sends (int)"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("the policy lets through GiveCoins, which the game does not use"), std::string::npos) << r.out;
}

// Steps are numbered from 0, so '[2]' is the third step, which plays a script that does not exist,
// and '[3]' is the empty "waitFor". Step '[1]' plays level.json, which is valid, and the last
// check makes sure its name appears nowhere in the output.
TEST_F(RunnerTest, ValidateReadsEveryInputScriptAndTheScriptsItPlays) {
    fs::create_directories(dir / "content/scenes");
    fs::create_directories(dir / "content/scripts");
    std::ofstream(dir / "content/project.json") << R"({"scenes": ["One"], "firstScene": "One"})";
    std::ofstream(dir / "content/scenes/One.json") << R"({"objects": []})";
    std::ofstream(dir / "content/scripts/level.json") << R"([{"wait": 1}, {"click": "HUD/Go"}])";
    std::ofstream(dir / "content/scripts/road.json")
        << R"([{"waitFor": "Canvas/Play"}, {"script": "level"}, {"script": "missing"}, {"waitFor": ""}])";
    RunResult r = Runner("validate --content " + (dir / "content").string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("road.json: field '[2]': the script \"missing\" cannot be played"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("road.json: field '[3]': \"waitFor\" takes an object path"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("level.json"), std::string::npos) << "the script it plays is sound\n" << r.out;
}

// Half a second giving 30 frames fixes the simulated rate at 60 frames per second; a change of
// time step shows up here.
TEST_F(RunnerTest, PlayLoadsTheFirstSceneAndPrintsItsTimeline) {
    RunResult r = Runner("play --seconds 0.5 --seed 7 --save " + Store());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("scene     Splash"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ended after 30 frames"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(dir / "prefs.db"));
}

TEST_F(RunnerTest, PlayRaisesThePlatformsLowMemoryNotificationWhenAskedAndTheSplashsKeeperFreesAssets) {
    RunResult r = Runner("play --seconds 1 --low-memory 0.5 --save " + Store());
    ASSERT_EQ(r.code, 0) << r.out;
    // The search text includes the time column, so the notification must come at exactly the half
    // second asked for. `freed` is the first "Unloaded" line of the run, which means the
    // comparison also fails if assets were already freed before the notification.
    const std::size_t raised = r.out.find("    0.500s  platform  low memory");
    const std::size_t freed = r.out.find("log       debug   Unloaded ");
    ASSERT_NE(raised, std::string::npos) << r.out;
    ASSERT_NE(freed, std::string::npos) << r.out;
    EXPECT_LT(raised, freed);
    // A value that is not a number is a wrong command line, hence 2.
    EXPECT_EQ(Runner("play --low-memory soon --save " + Store()).code, 2);
}

TEST_F(RunnerTest, PlaySendsTheGameToTheBackgroundByScriptAndShowsTheRemindersScheduledAndCancelled) {
    // The game goes to the background at about 0.5 s and returns at about 0.7 s, inside the one
    // second of the run, so both the scheduling and the cancelling have time to be printed.
    std::ofstream(dir / "away.json") << R"([{"wait": 0.5}, {"pause": true}, {"wait": 0.2}, {"pause": false}])";
    RunResult r = Runner("play --seconds 1 --script " + (dir / "away.json").string() + " --save " + Store());
    ASSERT_EQ(r.code, 0) << r.out;
    const std::size_t away = r.out.find("input     to the background");
    // Finds the first notify line of any kind. It needs no assertion of its own: the cancelled
    // line, asserted below, starts with the same text.
    const std::size_t teasing = r.out.find("notify    ");
    const std::size_t lastDay = r.out.find(" Pranklore 3D: Are You scared of Vexa \n");
    // Left without an assertion because a missing line is still caught: npos is the largest
    // size_t, so the comparison of `back` with `cancelled` would fail.
    const std::size_t back = r.out.find("input     back from the background");
    const std::size_t cancelled = r.out.find("notify    cancelled every pending notification");
    ASSERT_NE(away, std::string::npos) << r.out;
    ASSERT_NE(lastDay, std::string::npos) << "the splash's reminder manager scheduled the week\n" << r.out;
    ASSERT_NE(cancelled, std::string::npos) << r.out;
    EXPECT_LT(away, teasing);
    EXPECT_LT(lastDay, back);
    EXPECT_LT(back, cancelled);
    // "pause" takes true or false, so the string must be refused. Just a non-zero exit is
    // required, not a particular code.
    std::ofstream(dir / "bad.json") << R"([{"pause": "yes"}])";
    EXPECT_NE(Runner("play --seconds 0.1 --script " + (dir / "bad.json").string() + " --save " + Store()).code, 0);
}

TEST_F(RunnerTest, TheQuitConfirmationsYesEndsTheRunThereWithALineInTheTimelineAndTheSummary) {
    // These go into the same store that the play run opens below, so the menu starts from them. A
    // failed set ends the test at once, since the rest depends on these values.
    for (const char* pref : {"is_privacy_policy_shown 1", "is_Game_Played_First_Time 0", "FirstTimeMenuForPS 1"})
        ASSERT_EQ(Runner("prefs --save " + Store() + " set " + pref + " --int").code, 0);
    // The final wait of 20 seconds keeps the script going well past the click on YesButton, and
    // --seconds allows 60. A run that ignored the quit would therefore last far longer than the
    // limit checked below.
    std::ofstream(dir / "quit.json") << R"([
        {"waitFor": "MainMenu/Canvas/MenuFrontScreen/PlayButton"}, {"wait": 0.5}, {"key": "Escape"},
        {"waitFor": "MainMenu/Canvas/GameClosePanel/YesButton"}, {"wait": 0.5},
        {"click": "MainMenu/Canvas/GameClosePanel/YesButton"}, {"wait": 20}])";
    const RunResult r = Runner("play --scene Menu --seconds 60 --script " + (dir / "quit.json").string() +
                               " --save " + Store());
    ASSERT_EQ(r.code, 0) << r.out;
    const std::size_t yes = r.out.find("input     click MainMenu/Canvas/GameClosePanel/YesButton");
    const std::size_t quit = r.out.find("platform  the game quit\n");
    ASSERT_NE(yes, std::string::npos) << r.out;
    ASSERT_NE(quit, std::string::npos) << r.out;
    EXPECT_LT(yes, quit);
    // Reads the time from the start of the line that holds the match. With a line such as "
    // 0.500s  platform  ...", the 12 characters taken are "    0.500s  ", and stod skips the
    // blanks and stops at the "s", giving 0.5. On the first line rfind returns npos, and adding 1
    // wraps to 0, which is still the start of the line.
    const double quitAt = std::stod(r.out.substr(r.out.rfind('\n', quit) + 1, 12));
    EXPECT_LT(quitAt, 20.0) << "the run ends when the game quits, not when its time is up";
    EXPECT_NE(r.out.find("  level      none\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  ended      the game quit at "), std::string::npos) << r.out;
    EXPECT_NE(Runner("prefs --save " + Store() + " get lastGameCloseTime").out.find("\tString\n"), std::string::npos)
        << "the game kept its close time on the way out";
}

TEST_F(RunnerTest, AScriptThatHadNotEndedWhenTheRunDidSaysWhereItStopped) {
    // Three ways for a one-second run to cut a script short. The first hangs on an object that
    // never appears. The second is inside its last step, a 5-second wait, so there is no next step
    // to name. The third is still in its opening wait, so the step after it is named.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"wait": 0.2}, {"waitFor": "Nowhere/Button"}, {"click": "Nowhere/Button"}])",
         "script    not ended: still waiting for Nowhere/Button\n"},
        {R"([{"wait": 0.2}, {"key": "Escape"}, {"wait": 5}])", "script    not ended: its last wait runs on\n"},
        {R"([{"wait": 5}, {"key": "Escape"}])", "script    not ended: next is key Escape\n"},
    };
    for (const auto& [text, said] : cases) {
        std::ofstream(dir / "held.json") << text;
        const RunResult r = Runner("play --seconds 1 --script " + (dir / "held.json").string() + " --save " + Store());
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find(said), std::string::npos) << text << "\n" << r.out;
    }
    // The counterpart: the waits add up to 0.4 s, the script finishes within the second, and no
    // such line may be printed.
    std::ofstream(dir / "done.json") << R"([{"wait": 0.2}, {"key": "Escape"}, {"wait": 0.2}])";
    const RunResult done = Runner("play --seconds 1 --script " + (dir / "done.json").string() + " --save " + Store());
    EXPECT_EQ(done.out.find("script    not ended"), std::string::npos) << done.out;
}

// Each command is its own run of the program, so reading a value back proves that it reached the
// file.
TEST_F(RunnerTest, PrefsSetGetDumpAndReset) {
    const std::string s = "prefs --save " + Store() + " ";
    EXPECT_EQ(Runner(s + "set CURRENTBALANCE 250 --int").code, 0);
    EXPECT_EQ(Runner(s + "set playerenergy 42.5 --float").code, 0);
    EXPECT_EQ(Runner(s + "set DailyReward Now --string").code, 0);
    RunResult get = Runner(s + "get CURRENTBALANCE");
    EXPECT_EQ(get.code, 0);
    EXPECT_EQ(get.out, "250\tInt\n");
    // The dump is sorted by key, not by order of setting: playerenergy was set second and comes
    // last. A dump line has key, type, value, whereas get prints value, then type.
    RunResult dump = Runner(s + "dump");
    EXPECT_EQ(dump.out, "CURRENTBALANCE\tInt\t250\nDailyReward\tString\tNow\nplayerenergy\tFloat\t42.5\n");
    // The exit codes tell two failures apart: 1 for a well-formed request whose key is absent, 2
    // for a command line that is itself wrong, such as a value that does not fit its type.
    EXPECT_EQ(Runner(s + "get Missing").code, 1);
    EXPECT_EQ(Runner(s + "set CURRENTBALANCE lots --int").code, 2);
    EXPECT_EQ(Runner(s + "set CURRENTBALANCE 5").code, 2) << "a set names its type";
    EXPECT_EQ(Runner(s + "reset").code, 0);
    EXPECT_EQ(Runner(s + "dump").out, "");
}

TEST_F(RunnerTest, AStoreFileThatIsNotADatabaseIsNamedAndLeftUntouched) {
    const fs::path bogus = dir / "prefs.db";
    const std::string text = "these are not the bytes of a database\n";
    std::ofstream(bogus) << text;
    // Reading, writing and playing each have to refuse the file. The bytes are compared after
    // every command, so a failure names the command that changed them.
    for (const std::string& cmd : {"prefs --save " + bogus.string() + " dump",
                                   "prefs --save " + bogus.string() + " set X 1 --int",
                                   "play --seconds 0.1 --save " + bogus.string()}) {
        RunResult r = Runner(cmd);
        EXPECT_NE(r.code, 0) << cmd;
        EXPECT_NE(r.out.find(bogus.string()), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("not a SQLite database"), std::string::npos) << r.out;
        EXPECT_EQ(ReadAll(bogus), text) << cmd;
    }
    // SQLite keeps its write-ahead log in a file with this suffix beside the database; finding one
    // would mean that the bogus file had been opened as a store after all.
    EXPECT_FALSE(fs::exists(dir / "prefs.db-wal"));
}

/// How often `needle` occurs in `text`.
std::size_t Count(const std::string& text, const std::string& needle) {
    std::size_t n = 0;
    // The search resumes one character after each match, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

TEST_F(RunnerTest, InspectDrawsTheNavigationMeshWithWallsDoorsAndTaskPoints) {
    const std::string file = (dir / "nav.svg").string();
    RunResult r = Runner("inspect GamePlay --frames 2 --navmesh " + file);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("polygons"), std::string::npos) << r.out;
    const std::string svg = ReadAll(file);
    // Searching backwards from position 0 can match only at position 0, so this tests that the
    // file begins with "<svg".
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    for (const char* group : {"id=\"navmesh\"", "id=\"walls\"", "id=\"doors\"", "id=\"waypoints\""})
        EXPECT_NE(svg.find(group), std::string::npos) << group;
    EXPECT_GT(Count(svg, "<polygon"), 40u) << "mesh polygons and wall footprints";
    EXPECT_NE(svg.find("<title>Tasks/yawn</title>"), std::string::npos) << "the task points are drawn";

    // Unlike play --trace, which makes the folders it needs, inspect fails with 1 when the folder
    // for its drawing does not exist.
    EXPECT_EQ(Runner("inspect GamePlay --navmesh " + (dir / "missing" / "nav.svg").string()).code, 1);
}

TEST_F(RunnerTest, PlayTracesTheTeachersWalkAndPrintsHerRoutine) {
    const std::string file = (dir / "trace.svg").string();
    // ConsentAnsweredSave stands where the other play runs pass --save with the store path.
    RunResult r = Runner("play --scene GamePlay --episode 1 --level 1 --seconds 12 " +
                         testsupport::ConsentAnsweredSave(Store()) + " --trace " + file);
    ASSERT_EQ(r.code, 0) << r.out;
    const std::size_t setOff = r.out.find("teacher   sets off for StandAndCheckHerNails1 (slot 1)");
    const std::size_t arrive = r.out.find("teacher   arrives at StandAndCheckHerNails1");
    const std::size_t pose = r.out.find("teacher   pose SeeingNails");
    const std::size_t next = r.out.find("teacher   sets off for yawn (slot 2)");
    ASSERT_NE(setOff, std::string::npos) << r.out;
    ASSERT_NE(arrive, std::string::npos) << r.out;
    // The pose has to appear, but its place in the order is not checked; just setting off,
    // arriving and setting off again are compared.
    ASSERT_NE(pose, std::string::npos) << r.out;
    ASSERT_NE(next, std::string::npos) << r.out;
    EXPECT_LT(setOff, arrive);
    EXPECT_LT(arrive, next);
    const std::string svg = ReadAll(file);
    EXPECT_NE(svg.find("<polyline id=\"teacher\""), std::string::npos);
    EXPECT_NE(svg.find("<polyline id=\"player\""), std::string::npos);
}

TEST_F(RunnerTest, EveryCommandExplainsItself) {
    for (const char* cmd : {"--help", "play --help", "validate --help", "prefs --help", "inspect --help"}) {
        RunResult r = Runner(cmd);
        EXPECT_EQ(r.code, 0) << cmd;
        EXPECT_NE(r.out.find("usage"), std::string::npos) << cmd;
    }
    // An unknown command and a value that does not parse both count as a wrong command line.
    EXPECT_EQ(Runner("fly").code, 2);
    EXPECT_EQ(Runner("play --seconds soon").code, 2);
}

// What a new user mistypes: each refusal names the argument and what was expected, with the exit
// code a wrong command line gives.
TEST_F(RunnerTest, AMistypedCommandLineIsRefusedNamingTheArgumentAndWhatWasExpected) {
    const struct {
        const char* args;
        // Matched as a piece of the output. The line end in the --frobnicate row is deliberate: it
        // shows that no "did you mean" follows when no option is close, whereas --seeds and
        // --contents each get a suggestion.
        const char* says;
        bool help;  // the command's help follows: the argument was not one of its options
    } cases[] = {
        {"play --seeds 3", "pranklore play: --seeds is no option; did you mean --seed?", true},
        {"play --seed 3 3", "pranklore play: unexpected argument '3': every argument is an --option", true},
        {"play --verbose 3", "pranklore play: unexpected argument '3' after --verbose, which takes no value", true},
        {"play --realtime abc",
         "pranklore play: --realtime takes an optional factor, a number above 0 and at most 100, not 'abc'", false},
        {"play --frobnicate", "pranklore play: --frobnicate is no option\n", true},
        {"validate --contents x", "pranklore validate: --contents is no option; did you mean --content?", true},
        {"validate content", "pranklore validate: unexpected argument 'content': every argument is an --option", true},
    };
    for (const auto& c : cases) {
        const RunResult r = Runner(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
        // Compared in both directions, so help printed where it should be absent fails just as
        // missing help does. The --realtime row expects none: the option exists and its value
        // alone is wrong.
        EXPECT_EQ(r.out.find("usage:") != std::string::npos, c.help) << c.args << "\n" << r.out;
    }
}

// A trace into a folder not made yet is written there, the folder made as the store's is.
TEST_F(RunnerTest, ATraceIntoANewFolderMakesItsFolderAsTheStoreDoes) {
    // Neither "runs" nor "first" exists beforehand, so two levels have to be made. The store path
    // below likewise lies in a folder that is not there yet.
    const fs::path trace = dir / "runs" / "first" / "t.svg";
    const RunResult r = Runner("play --seconds 0.5 --save " + (dir / "store" / "prefs.db").string() + " --trace " +
                               trace.string());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(fs::exists(dir / "store" / "prefs.db"));
    EXPECT_EQ(ReadAll(trace).rfind("<svg", 0), 0u) << r.out;
}

// prefs get prints what its help says it prints: the value and its type, as a dump line has them.
TEST_F(RunnerTest, PrefsGetPrintsWhatItsHelpSays) {
    const RunResult help = Runner("prefs --help");
    EXPECT_NE(help.out.find("get prints one key's value and type, tab-separated"), std::string::npos) << help.out;
    const std::string s = "prefs --save " + Store() + " ";
    // The value holds a real tab character. Both outputs must show it as a backslash and a "t",
    // otherwise it could not be told from the tabs that separate the fields.
    ASSERT_EQ(Runner(s + "set Greeting \"a\tb\" --string").code, 0);
    EXPECT_EQ(Runner(s + "get Greeting").out, "a\\tb\tString\n");
    EXPECT_EQ(Runner(s + "dump").out, "Greeting\tString\ta\\tb\n");
}

/// Runs scripts/play-online with `options`; its exit code, and its output in `out`.
int PlayOnlineScript(const std::string& options, std::string& out) {
    // The quotes keep a source path with spaces in one piece, while `options` is left bare so that
    // the shell splits it into arguments. Standard error is merged in because popen reads standard
    // output alone, and a refusal may be written to either.
    const std::string command = std::string("'") + PRANKLORE_SOURCE_DIR + "/scripts/play-online' " + options + " 2>&1";
    out.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    // pclose waits for the script and returns a wait status, not the exit code, so it has to be
    // unpacked. A script ended by a signal gives -1, the same as a pipe that could not be opened.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Its help names every option the script reads, each mode with what its exit code means, and
// what a refused first login does to the checks; a wrong option points to it.
TEST_F(RunnerTest, PlayOnlineExplainsItsModesOptionsAndExitCodes) {
    std::string help;
    ASSERT_EQ(PlayOnlineScript("--help", help), 0) << help;
    std::istringstream script(ReadAll(fs::path(PRANKLORE_SOURCE_DIR) / "scripts" / "play-online"));
    int options = 0;
    // Matches a shell case label at the start of an indented line, with an optional "-h|" before
    // it: "    -h|--help) ..." yields --help in the second group. Options written in another form,
    // such as two long names joined by a bar, would not be picked up.
    const std::regex branch(R"(^ +(-h\|)?(--[a-z-]+)\).*)");
    std::smatch m;
    for (std::string line; std::getline(script, line);) {
        if (!std::regex_match(line, m, branch)) continue;
        const std::string option = m[2];
        ++options;
        // The line break and two spaces require an entry at the start of a help line; a mention
        // within running text does not count.
        EXPECT_NE(help.find("\n  " + option), std::string::npos) << option << " has no entry of its own:\n" << help;
    }
    // Guards against a loop that checks nothing: if the script could not be read, or its labels
    // changed shape, no option would match and the checks above would pass unnoticed.
    EXPECT_GE(options, 10) << "the options are read from the script's own argument loop";
    for (const char* told : {"--match quick", "--match rematch", "--match escape", "--match private", "--pair FIRST SECOND",
                             "--scene NetworkTest", "Exit codes: 0", "; 1 ", "; 2 bad arguments", "KEEP_TMP=1",
                             "--match private then exits 1"})
        EXPECT_NE(help.find(told), std::string::npos) << told << ":\n" << help;
    std::string wrong;
    // A wrong option exits with 2, the code the help itself lists for bad arguments.
    EXPECT_EQ(PlayOnlineScript("--fast", wrong), 2);
    EXPECT_NE(wrong.find("scripts/play-online --help"), std::string::npos) << wrong;
}

}  // namespace
