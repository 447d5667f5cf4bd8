// Content and command lines a careless or hostile author could hand the runner: each is refused
// with its file, object and field, by validate and by play, and nothing crashes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/CodeTagsFixture.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Runner;
using testsupport::RunResult;

/// Objects nested `depth` deep through "children", as a scene.
/// Built front to back: every test program of this folder builds the cases at start-up.
std::string HostileNestedScene(int depth) {
    // Each level costs two nested JSON values, the object and its "children" array. For depth 300
    // the last object, L299, sits at level 601: two for the root and "objects", two for each of
    // the 299 objects around it, and one for itself. That stays under the parser's limit of 1024,
    // so the object limit of 256 is what refuses it; depth 16000 passes 1024 long before.
    std::string text = "{\"objects\": [";
    for (int i = 0; i < depth - 1; ++i) text += "{\"name\": \"L" + std::to_string(i) + "\", \"children\": [";
    // The innermost object carries no "children", so a depth of 1 skips both loops and gives a
    // scene with the single object L0.
    text += "{\"name\": \"L" + std::to_string(depth - 1) + "\"}";
    // This must run as often as the opening loop, since each "]}" ends one "children" array and
    // the object that holds it.
    for (int i = 0; i < depth - 1; ++i) text += "]}";
    return text + "]}";
}

/// A content folder of one scene, "One", plus the files of the case over it.
struct HostileFixture {
    // Has to stay declared ahead of content: members are initialised in declaration order, and
    // content is built from temp.path().
    testsupport::TempDir temp;
    // One folder down from the temporary root, so that a case can place a file outside the
    // content, as "../outside.json" does, and still stay within the temporary folder.
    fs::path content = temp.path() / "content";

    // Lays down a small sound project first and the case's files after it, so a case lists just
    // what differs. An empty map leaves content that plays with exit code 0, which the tests that
    // add a fault later depend on.
    explicit HostileFixture(const std::map<std::string, std::string>& files) {
        Write("project.json",
              R"({"tags": )" + testsupport::DeclaredCodeTags() + R"(, "scenes": ["One"], "firstScene": "One"})");
        Write("scenes/One.json", R"({"objects": [{"name": "Camera"}]})");
        for (const auto& [path, text] : files) Write(path, text);
    }
    // Takes a path relative to the content folder and makes the missing parents, which opening an
    // ofstream would not do. The stream is a temporary, so it is flushed and closed when the
    // statement ends, before a runner process can read the file.
    void Write(const std::string& path, const std::string& text) const {
        fs::create_directories((content / path).parent_path());
        std::ofstream(content / path, std::ios::binary | std::ios::trunc) << text;
    }
    // Gives the path and creates nothing. That lets a test read the file's existence as proof that
    // a run opened its store. It lies beside the content folder, so it does not become part of
    // what validate looks at.
    std::string Store() const { return (temp.path() / "prefs.db").string(); }
};

// One row of the table below: a fault, the files that bring it in, and the text that must be
// reported for it.
struct HostileFault {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Text by path under the content folder, laid over the fixture's sound project.
    std::map<std::string, std::string> files;
    // Searched for as a substring, so it may begin in the middle of a line, as "/L255': field
    // 'children'" does, and leave out the temporary folder that changes from run to run.
    std::string expected;  // the error validate and play print
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it, a
// failure or a test listing would show the struct's raw bytes instead of the case's name.
void PrintTo(const HostileFault& fault, std::ostream* out) { *out << fault.name; }

// The numbers are picked to lie just past one limit. A float ends near 3.4e38, so 1e39 and 1e308
// still parse as finite doubles and fail on narrowing. In the 300 deep scene L0 to L255 are the
// 256 objects allowed, so the error names L255, whose child would be the 257th. The yard's ground
// is 10 wide around the origin and reaches from -5 to 5, so paint at x = -12 has nothing under it.
const HostileFault kHostileFaults[] = {
    {"PositionBeyondFloat",
     {{"Resources/Levels/Far.json",
       R"({"object": {"name": "Far", "transform": {"position": [1.5, 1e39, -10.3]}, "components": [{"type": "BoxCollider"}]}})"}},
     "Levels/Far.json: object 'Far': field 'transform.position[1]': 1e+39 is beyond the range of a float"},
    {"ColliderSizeBeyondFloat",
     {{"scenes/One.json", R"({"objects": [{"name": "Wall", "components": [{"type": "BoxCollider", "size": [1, 1e308, 1]}]}]})"}},
     "One.json: object 'Wall': field 'BoxCollider.size[1]': 1e+308 is beyond the range of a float"},
    {"ControllerCentreBeyondFloat",
     {{"scenes/One.json",
       R"({"objects": [{"name": "Pupil", "components": [{"type": "CharacterController", "center": [0, -1e308, 0]}]}]})"}},
     "One.json: object 'Pupil': field 'CharacterController.center[1]': -1e+308 is beyond the range of a float"},
    {"ClipLengthBeyondFloat",
     {{"audio/clips.json", R"([{"name": "Beep", "length": 1e39}])"}},
     "clips.json: field '[0].length': 1e+39 is beyond the range of a float"},
    {"ScriptStickBeyondFloat",
     {{"scripts/push.json", R"([{"joystick": [1e39, 0]}])"}},
     "push.json: field '[0]': \"joystick\" takes [horizontal, vertical]"},
    {"SceneNested16000Deep",
     {{"scenes/One.json", HostileNestedScene(16000)}},
     "One.json: values nest deeper than 1024 levels (objects may nest 256 deep)"},
    {"SceneNested300Deep",
     {{"scenes/One.json", HostileNestedScene(300)}},
     "/L255': field 'children': objects nest deeper than 256 levels"},
    {"TemplateClimbsOut",
     {{"scenes/One.json", R"({"objects": [{"template": "../../outside"}]})"}, {"../outside.json", R"({"object": {"name": "X"}})"}},
     "One.json: object 'outside': field 'template': the template path '../../outside' climbs out of its folder "
     "through '..'"},
    {"TemplateFieldClimbsOut",
     {{"scenes/One.json",
       R"({"objects": [{"name": "Spawner", "components": [{"type": "InventoryCellsGenerator", "itemCellPrefab": "UI/../../../outside"}]}]})"}},
     "One.json: object 'Spawner': field 'InventoryCellsGenerator.itemCellPrefab': the template path "
     "'UI/../../../outside' climbs out of its folder through '..'"},
    {"TemplateAbsolute",
     {{"scenes/One.json", R"({"objects": [{"template": "/etc/passwd"}]})"}},
     "field 'template': the template path '/etc/passwd' is an absolute path"},
    {"SceneNameClimbsOut",
     {{"project.json", R"({"scenes": ["One", "../One"], "firstScene": "One"})"}},
     "project.json: field 'scenes': the scene name '../One' climbs out of its folder through '..'"},
    {"SceneListedTwice",
     {{"project.json", R"({"scenes": ["One", "One"], "firstScene": "One"})"}},
     "project.json: field 'scenes': 'One' is listed twice"},
    {"CopiedTemplateWithoutItsComponent",
     {{"scenes/One.json",
       R"({"objects": [{"name": "Stock", "components": [{"type": "InventoryCellsGenerator", "itemCellPrefab": "UI/GameplayStockInventoryCell"}]}]})"},
      {"Resources/UI/GameplayStockInventoryCell.json", R"({"object": {"name": "Cell", "components": [{"type": "Image"}]}})"}},
     "One.json: object 'Stock': field 'InventoryCellsGenerator.itemCellPrefab': the template "
     "'UI/GameplayStockInventoryCell' has no InventoryMenuCell on its root"},
    {"LevelVariantWithoutLevelData",
     {{"scenes/One.json",
       R"({"objects": [{"name": "LevelSpawner", "components": [{"type": "LevelSpawner", "levelEp1": [{"levelNames": ["Bare"]}]}]}]})"},
      {"Resources/Levels/Bare.json", R"({"object": {"name": "Bare"}})"}},
     "field 'LevelSpawner.levelEp1[0].levelNames[0]': the template 'Levels/Bare' has no LevelData on its root"},
    {"CatalogItemWithoutCollectable",
     {{"scenes/One.json",
       R"({"objects": [{"name": "Catalog", "components": [{"type": "InventoryList", "inventoryItems": [{"itemName": "EGG", "itemAddressPrefix": "ItemsToSpawn", "itemNameInResources": "Egg"}]}]}]})"},
      {"Resources/ItemsToSpawn/Egg.json", R"({"object": {"name": "Egg"}})"}},
     "field 'InventoryList.inventoryItems[0]': the template 'ItemsToSpawn/Egg' has no ItemCollection on its root"},
    {"DoorLockWithoutPadlock",
     {{"scenes/One.json",
       R"({"objects": [{"name": "Locks", "components": [{"type": "DoorLockManager", "LockObjectToInstantiate": "Locks/DoorLock"}]}]})"},
      {"Resources/Locks/DoorLock.json", R"({"object": {"name": "DoorLock"}})"}},
     "field 'DoorLockManager.LockObjectToInstantiate': the template 'Locks/DoorLock' has no DoorLocked on its root"},
    {"TaskKindWithoutTask",
     {{"scenes/One.json", R"({"objects": [{"name": "Kind", "components": [{"type": "TaskMeta", "taskName": "yawn"}]}]})"},
      {"Resources/Tasks/yawn.json", R"({"object": {"name": "yawn"}})"}},
     "field 'TaskMeta.taskName': the template 'Tasks/yawn' has no Task on its root"},
    {"CharacterWithoutTemplate",
     {{"scenes/One.json", R"({"objects": [{"name": "Selector", "components": [{"type": "CharacterSelector"}]}]})"}},
     "object 'Selector': field 'CharacterSelector': no template at resource path 'Player/Player0'"},
    {"TeaserStockOutOfOrder",
     {{"scenes/One.json",
       R"({"objects": [{"name": "Inventory", "components": [{"type": "GlobalInventory", "Objects": [{"Name": "Cake"}]}]}]})"}},
     "field 'GlobalInventory.Objects[0].Name': \"Cake\" where stock index 0 is \"Egg\""},
    {"ItemPastTheGroundsEdge",
     {{"scenes/One.json",
       R"({"objects": [{"name": "Ground", "transform": {"position": [0, -0.5, 0]}, "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]}, {"name": "LevelSpawner", "components": [{"type": "LevelSpawner", "levelEp1": [{"levelNames": ["Yard"]}]}]}]})"},
      {"Resources/Levels/Yard.json",
       R"({"object": {"name": "Yard", "components": [{"type": "LevelData"}], "children": [{"name": "Paint", "transform": {"position": [-12, 0.15, 2]}, "components": [{"type": "ItemCollection"}]}]}})"}},
     "object 'Yard/Paint': field 'transform.position': its ItemCollection stands at (-12, 0.15, 2), over no walkable "
     "ground of the scene 'One'"},
    {"WheelOutcomeOffTheWheel",
     {{"scenes/One.json",
       R"({"objects": [{"name": "Wheel", "components": [{"type": "FortuneWheel", "wheelSpinProbability": [{"indexesForResults": [2, 9]}]}]}]})"}},
     "field 'FortuneWheel.wheelSpinProbability[0].indexesForResults': names slot 9; slots are 1 to 8"},
    {"WheelWithoutRewardMerge",
     {{"scenes/One.json", R"({"objects": [{"name": "Wheel", "components": [{"type": "FortuneWheel"}]}]})"}},
     "the scene holds no active GlobalInventory: a won prize would be given to no one"},
};

// Holds no state of its own: the content folder is built in the test body, so every row gets a
// fresh one.
struct HostileContent : ::testing::TestWithParam<HostileFault> {};

// Runs both commands on the same files and expects the same text from both, so a check that is
// present in one and absent from the other shows up here. A new kind of fault needs just a new row
// in the table.
TEST_P(HostileContent, ValidateNamesTheFaultAndPlayRefusesTheContent) {
    const HostileFault& fault = GetParam();
    HostileFixture fixture(fault.files);
    // Starts with a space because it is appended directly to the command words.
    const std::string content = " --content " + fixture.content.string();

    // Exit code 1 stands for refused content, as opposed to the 2 that the command line tests
    // expect for a bad argument.
    const RunResult validate = Runner("validate" + content);
    EXPECT_EQ(validate.code, 1) << validate.out;
    EXPECT_NE(validate.out.find(fault.expected), std::string::npos) << validate.out;

    // The one second bounds the run should the content be accepted by mistake, so the case then
    // fails on its exit code and does not play on.
    const RunResult play = Runner("play --seconds 1 --save " + fixture.Store() + content);
    EXPECT_EQ(play.code, 1) << play.out;
    EXPECT_NE(play.out.find(fault.expected), std::string::npos) << play.out;
    EXPECT_EQ(play.out.find("ended after"), std::string::npos) << "nothing is played: " << play.out;
    // Checked after play has returned, since validate is given no store at all. It proves the
    // order inside play: the content is judged before the save file is created.
    EXPECT_FALSE(fs::exists(fixture.Store())) << "refused content opens no store";
}

// The lambda turns the row's name into the test's suffix, as in
// Faults/HostileContent.ValidateNamesTheFaultAndPlayRefusesTheContent/TemplateAbsolute. Without it
// the cases would be numbered, and a row inserted in the middle would rename those after it.
INSTANTIATE_TEST_SUITE_P(Faults, HostileContent, ::testing::ValuesIn(kHostileFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers two ways to a file, a template that the scene names and sprites.json, which no scene
// mentions, and then the opposite case of a link whose target is inside the folder.
TEST(HostileContentLinks, SymbolicLinksOutOfTheContentFolderAreRefused) {
    HostileFixture fixture(std::map<std::string, std::string>{
        {"scenes/One.json", R"({"objects": [{"template": "Props/Linked"}]})"}});
    // A well-formed template, so that the refusal can come from where the file lies and not from
    // what it says.
    const fs::path outside = fixture.temp.path() / "outside.json";
    std::ofstream(outside) << R"({"object": {"name": "Linked"}})";
    // create_symlink makes no parent folders, so this one must exist first.
    fs::create_directories(fixture.content / "Resources/Props");
    fs::create_symlink(outside, fixture.content / "Resources/Props/Linked.json");
    fs::create_symlink(outside, fixture.content / "sprites.json");

    // Both links are faulty at once and both messages are expected from this single run, so
    // validate has to go on after the first fault it finds.
    const RunResult validate = Runner("validate --content " + fixture.content.string());
    EXPECT_EQ(validate.code, 1) << validate.out;
    EXPECT_NE(validate.out.find("field 'template': the template 'Resources/Props/Linked.json' leads out of the "
                                "content folder through a symbolic link"),
              std::string::npos)
        << validate.out;
    EXPECT_NE(validate.out.find("sprites.json: 'sprites.json' leads out of the content folder"), std::string::npos)
        << validate.out;
    EXPECT_EQ(Runner("play --seconds 1 --save " + fixture.Store() + " --content " + fixture.content.string()).code, 1);

    // A link that stays inside the folder is as good as the file.
    fs::remove(fixture.content / "sprites.json");
    // Both links must go before the target moves. Left in place, they would point at a path that
    // the rename below empties, and validate would meet dangling links.
    fs::remove(fixture.content / "Resources/Props/Linked.json");
    // Moves the same file inside the content, so the text stays as it was and just its place
    // differs from the refused case.
    fs::rename(outside, fixture.content / "Resources/Props/Real.json");
    // The scene still asks for Props/Linked, so the template is again reached through a link, this
    // time to Real.json in the same folder.
    fs::create_symlink(fixture.content / "Resources/Props/Real.json", fixture.content / "Resources/Props/Linked.json");
    const RunResult inside = Runner("validate --content " + fixture.content.string());
    EXPECT_EQ(inside.code, 0) << inside.out;
}

// Content play found sound is not checked again while its files stay as they were; a fault
// brought in afterwards, in a file changed or added, is refused as on the first run.
TEST(HostileContentLater, AFaultAddedToContentPlayedBeforeIsStillRefused) {
    // Declared outside the loop so that the record of checked content outlives each fixture and is
    // shared by all six runs, as a player's cache would be.
    testsupport::TempDir cache;
    // The runner processes inherit this variable. Pointing it at an empty temporary folder keeps
    // records of earlier runs from deciding the result, and keeps this test out of the user's own
    // cache. It is unset at the end so that later tests in this process do not inherit a deleted
    // path.
    ASSERT_EQ(::setenv("XDG_CACHE_HOME", cache.path().c_str(), 1), 0);
    // The first entry changes a file that the sound content already has, and the second adds one
    // in a folder that did not exist. A record that looked at known files alone would catch the
    // first and miss the second.
    const std::pair<std::string, std::string> faults[] = {
        {"scenes/One.json", R"({"objects": [{"name": "Wall", "components": [{"type": "BoxCollider", "size": [1, 1e308, 1]}]}]})"},
        {"Resources/Levels/Far.json",
         R"({"object": {"name": "Far", "transform": {"position": [1.5, 1e39, -10.3]}, "components": [{"type": "BoxCollider"}]}})"},
    };
    for (const auto& [file, text] : faults) {
        HostileFixture fixture({});
        // The same command line serves before and after the fault, so the file written in between
        // is the one thing that differs.
        const std::string args = "play --seconds 0.1 --save " + fixture.Store() + " --content " + fixture.content.string();
        // The first run checks the content and leaves the record; the second finds that record and
        // must still play.
        for (int run = 0; run < 2; ++run) {
            const RunResult sound = Runner(args);
            EXPECT_EQ(sound.code, 0) << file << " run " << run << "\n" << sound.out;
        }
        fixture.Write(file, text);
        const RunResult play = Runner(args);
        EXPECT_EQ(play.code, 1) << file << "\n" << play.out;
        // The part that both messages share: one names 1e+308 in a collider's size, the other
        // 1e+39 in a position.
        EXPECT_NE(play.out.find("is beyond the range of a float"), std::string::npos) << file << "\n" << play.out;
        EXPECT_NE(play.out.find("nothing was played"), std::string::npos) << file << "\n" << play.out;
    }
    // Shows that a record was really written. If play checked everything afresh each time, the
    // assertions above would hold as well and would say nothing about the cache.
    EXPECT_TRUE(fs::exists(cache.path() / "pranklore" / "checked-content"));
    ::unsetenv("XDG_CACHE_HOME");
}

// Arguments put after "play ", and the part of the message that must appear. Some messages stop
// short on purpose, for instance before the list of episodes, so that the list can grow without
// touching the case.
struct HostileCommandLineCase {
    const char* args;
    const char* message;
};

// Every case is refused with code 2, which sets a bad argument apart from bad content. No
// --content is passed, so the episode and level ranges are those of the content the runner takes
// by default.
TEST(HostileCommandLine, OutOfRangeNumbersAreRefusedWithExitTwoBeforeAnythingRuns) {
    testsupport::TempDir temp;
    const std::string store = (temp.path() / "prefs.db").string();
    // The values sit at or past an edge: 4294967296 is 2^32, one more than 32 unsigned bits hold,
    // and levels 0 and 15 lie one step outside episode 1's range of 1 to 14. The nan and inf cases
    // matter because both can be read as floating point numbers, and nan compares false with
    // either bound.
    const HostileCommandLineCase cases[] = {
        {"--seconds 4e7", "--seconds takes a number of seconds from 0 to 86400, not '4e7'"},
        {"--seconds 1e308", "--seconds takes a number of seconds from 0 to 86400, not '1e308'"},
        {"--seconds -1", "--seconds takes a number of seconds from 0 to 86400"},
        {"--seconds nan", "--seconds takes a number of seconds from 0 to 86400"},
        {"--seconds inf", "--seconds takes a number of seconds from 0 to 86400"},
        {"--seed 4294967296", "--seed takes a whole number"},
        {"--low-memory 1e9", "--low-memory takes a time in seconds from 0 to 86400"},
        {"--scene GamePlay --episode 99 --level 0", "--episode 99: the content has episodes "},
        {"--scene GamePlay --episode 4 --level 1", "--episode 4: the content has episodes "},
        {"--scene GamePlay --episode 2 --level 6", "--level 6: episode 2 has levels 1 to 5"},
        {"--scene GamePlay --episode 3 --level 6", "--level 6: episode 3 has levels 1 to 5"},
        {"--scene GamePlay --episode 0 --level 4", "--level 4: episode 0 has levels 1 to 3"},
        {"--scene GamePlay --episode 1 --level 0", "--level 0: episode 1 has levels 1 to 14"},
        {"--scene GamePlay --episode 1 --level 15", "--level 15: episode 1 has levels 1 to 14"},
        {"--scene GamePlay --level 99999999999", "--level takes a whole number"},
    };
    for (const HostileCommandLineCase& c : cases) {
        const RunResult r = Runner(std::string("play ") + c.args + " --save " + store);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_EQ(r.out.find("Start"), std::string::npos) << c.args << ": no level starts\n" << r.out;
    }
    // One store path is shared by all the cases, so a single check after the loop covers them. It
    // must stay above the accepted run below, which is given the same path.
    EXPECT_FALSE(fs::exists(store));
    // The edges themselves are fine.
    const RunResult last = Runner("play --scene GamePlay --episode 1 --level 3 --seconds 0 --save " + store);
    // Zero seconds is the lowest value allowed, so the level is named and the run ends with
    // success without waiting for play.
    EXPECT_EQ(last.code, 0) << last.out;
    EXPECT_NE(last.out.find("episode 1 level 3"), std::string::npos) << last.out;
}

// A pipe, a device or a folder where a file is expected: refused at once, naming it, never waited
// on or read without end.
TEST(HostileFiles, WhatIsNoRegularFileIsRefusedNamingItAndNothingWaits) {
    // Holds the temporary folder and a store path; the runs in the first loop are not pointed at
    // its content.
    HostileFixture fixture({});
    const fs::path pipe = fixture.temp.path() / "pipe.json";
    // Nothing ever opens the pipe for writing. A plain open for reading would block until a writer
    // came, so a runner that opened before asking what kind of file it has would hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path nesting = fixture.temp.path() / "nesting.json";
    // A regular file that passes the check itself and then names the pipe. The expected message
    // gives the path of pipe.json, so the name "pipe" is resolved beside this script with the
    // extension added, and the check has to be repeated for the nested file.
    std::ofstream(nesting) << R"([{"script": "pipe"}])";
    struct Case {
        std::string option;
        std::string file;
        std::string message;
    };
    // The three options are each tried with a pipe, and between them with a device and a folder.
    // /dev/zero opens without waiting but has no end, so reading it whole would not finish.
    const std::vector<Case> cases = {
        {"--script", pipe.string(), pipe.string() + ": is a named pipe, not a file; only regular files are read"},
        {"--network", pipe.string(), pipe.string() + ": is a named pipe, not a file"},
        {"--device", pipe.string(), pipe.string() + ": is a named pipe, not a file"},
        {"--script", nesting.string(), pipe.string() + ": is a named pipe, not a file"},
        {"--script", "/dev/zero", "/dev/zero: is a character device, not a file"},
        {"--network", "/dev/zero", "/dev/zero: is a character device, not a file"},
        {"--device", fixture.temp.path().string(), fixture.temp.path().string() + ": is a folder, not a file"},
    };
    for (const Case& c : cases) {
        const RunResult r = Runner("play --seconds 1 --save " + fixture.Store() + " " + c.option + " " + c.file);
        // The arguments themselves are well formed, so the code is 1 for an unusable file and not
        // 2.
        EXPECT_EQ(r.code, 1) << c.option << " " << c.file << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.option << " " << c.file << "\n" << r.out;
    }

    // In the content folder, validate reports each, and so play refuses the content.
    for (const char* folder : {"network", "devices", "scripts", "animators"}) {
        // A new content folder for each turn, so the failure comes from the one pipe in the folder
        // under test and not from an earlier turn's.
        HostileFixture content({});
        const fs::path inside = content.content / folder / "pipe.json";
        // The fixture makes none of these four folders, and mkfifo does not create parents.
        fs::create_directories(inside.parent_path());
        ASSERT_EQ(::mkfifo(inside.c_str(), 0600), 0);
        const RunResult validate = Runner("validate --content " + content.content.string());
        EXPECT_EQ(validate.code, 1) << folder << "\n" << validate.out;
        // The full path is expected, so a maintainer of the content can tell which folder's
        // pipe.json is meant.
        EXPECT_NE(validate.out.find(inside.string() + ": is a named pipe, not a file"), std::string::npos)
            << folder << "\n" << validate.out;
    }
}

// Profiles are read from the content folder only, as scripts and templates are.
TEST(HostileContentLinks, ProfilesLinkedOutOfTheContentFolderAreRefused) {
    // Links one profile of each kind out of otherwise sound content. Nothing selects either
    // profile, so validate has to go through the folders by itself to find them.
    HostileFixture fixture({});
    const fs::path outside = fixture.temp.path() / "offline.json";
    std::ofstream(outside) << R"({"internet": false})";
    fs::create_directories(fixture.content / "network");
    fs::create_directories(fixture.content / "devices");
    fs::create_symlink(outside, fixture.content / "network/offline.json");
    // The target is both outside the folder and endless. The message expected below is about
    // leaving the folder, so the link has to be judged before the target is read.
    fs::create_symlink("/dev/zero", fixture.content / "devices/zero.json");
    const RunResult validate = Runner("validate --content " + fixture.content.string());
    EXPECT_EQ(validate.code, 1) << validate.out;
    // Both messages must come from the same run, so the network fault may not keep the device
    // profile from being looked at.
    for (const char* expected :
         {"offline.json: the network profile 'network/offline.json' leads out of the content folder",
          "zero.json: the device profile 'devices/zero.json' leads out of the content folder"})
        EXPECT_NE(validate.out.find(expected), std::string::npos) << expected << "\n" << validate.out;
}

// An unwritable drawing is found before the run starts, and nothing of the run outlives it.
TEST(HostileCommandLine, ATracePathThatCannotBeWrittenIsRefusedBeforeAnythingStarts) {
    // The trace is the one faulty argument here; scene, time and store are all usable, so a
    // missing store file shows that the trace path was examined before the store was opened.
    testsupport::TempDir temp;
    const std::string store = (temp.path() / "prefs.db").string();
    // A file stands where its folder would be made.
    const std::string blocker = (temp.path() / "blocker").string();
    // A path beneath a regular file cannot be created by any user, root included, which taking
    // away write permission on a folder would not guarantee.
    std::ofstream(blocker) << "a file\n";
    const RunResult r = Runner("play --trace " + blocker + "/x.svg --scene GamePlay --seconds 1 --save " + store);
    EXPECT_EQ(r.code, 1) << r.out;
    // The message names both the whole path and the part that stands in the way, so the user sees
    // which of the two to change.
    EXPECT_NE(r.out.find("--trace '" + blocker + "/x.svg' lies in '" + blocker + "', which is no folder"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("playing"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(store)) << "refused before the store is opened";
}

// Texts from a script (and so from any file or peer) reach the terminal with their control
// characters written out: none retitles, clears or rings it.
TEST(HostileTimeline, ControlCharactersArePrintedEscaped) {
    // Sends control characters through the click paths of a script and reads them back from the
    // timeline that play prints.
    testsupport::TempDir temp;
    const fs::path script = temp.path() / "escapes.json";
    struct Case {
        const char* json;     // the object path, as the script writes it
        const char* printed;  // as the timeline shows it
    };
    // The first two would set a terminal's title and clear its screen. U+009B is the single
    // character form of escape and bracket, so it has to be escaped too, though it lies above
    // ASCII. The last row is the counterpart: an accented letter is no control character and must
    // come through as its UTF-8 bytes c3 a9.
    const Case cases[] = {
        {R"(Canvas/\u001b]0;owned\u0007)", R"(Canvas/\x1b]0;owned\x07)"},
        {R"(Canvas/\u001b[2J)", R"(Canvas/\x1b[2J)"},
        {R"(Canvas/\u009b2J)", R"(Canvas/\u009b2J)"},
        {R"(Canvas/\u007f\u0008)", R"(Canvas/\x7f\x08)"},
        {R"(Canvas/caf\u00e9)", "Canvas/caf\xc3\xa9"},
    };
    std::string actions = "[";
    // The string starts as "[", so its size is above 1 from the second action on, and that is when
    // the comma goes in.
    for (const Case& c : cases) actions += std::string(actions.size() > 1 ? ", " : "") + R"({"click": ")" + c.json + R"("})";
    std::ofstream(script) << actions << "]";
    const RunResult r = Runner("play --seconds 0.5 --save " + (temp.path() / "prefs.db").string() + " --script " +
                               script.string());
    EXPECT_EQ(r.code, 0) << r.out;
    for (const Case& c : cases) EXPECT_NE(r.out.find(c.printed), std::string::npos) << c.printed << "\n" << r.out;
    // Newlines are left out since the output uses them itself. These four bytes cannot be part of
    // a longer UTF-8 character, so finding one means a control character got through.
    for (char control : {'\x1b', '\x07', '\x7f', '\x08'})
        EXPECT_EQ(r.out.find(control), std::string::npos) << int(control) << "\n" << r.out;
    // U+009B is searched for as its two UTF-8 bytes, because a lone 9b can be the tail of a
    // harmless character.
    EXPECT_EQ(r.out.find("\xc2\x9b"), std::string::npos) << r.out;
}

}  // namespace
