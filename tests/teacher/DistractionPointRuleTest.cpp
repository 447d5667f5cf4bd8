/*
 * Checks which authored points content validation reports, and how it words the report. The first
 * test loads a template held in memory and compares the object and field of every error found. The
 * second writes a small content folder to disk and runs the validate command on it, checking the
 * exit code and the printed text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Validate.h"
#include "support/CodeTagsFixture.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

/// Points of one template, one case each; validation sees them loaded, never woken.
const char* kPoints = R"({"object": {"name": "Level", "children": [
  {"name": "Freezes", "components": [
    {"type": "RedirectToMe", "shouldSecondaryCameraLargeOnReach": true}]},
  {"name": "Wins", "components": [
    {"type": "RedirectToMe", "shouldSecondaryCameraLargeOnReach": true, "shouldLevelComplete": true}]},
  {"name": "Fails", "components": [
    {"type": "RedirectToMe", "shouldSecondaryCameraLargeOnReach": true, "shouldLevelFail": true}]},
  {"name": "SmallView", "components": [
    {"type": "RedirectToMe", "shouldSecondaryCameraLargeOnStart": true}]},
  {"name": "Bathroom", "components": [
    {"type": "RedirectToBathroom", "shouldSecondaryCameraLargeOnReach": true}]},
  {"name": "Lamp"},
  {"name": "ShortDelays", "components": [
    {"type": "RedirectToMe",
     "objectsToEnableOnNavEnd": [{"ref": "Level/Lamp"}, {"ref": "Level/Lamp"}],
     "timeForEnableObjectsOnNavEnd": [0.5],
     "enemyObjectsToEnableOnNavStart": ["mouseTrap"],
     "itemsToEnableInteractionOnNavEnd": [],
     "timeForEnableInteractionOnNavEnd": [1.0, 2.0]}]}
]}})";

TEST(DistractionPointRule, APointThatWouldFreezeThePlayerAndShortDelayListsAreReported) {
    testing_support::TestWorld w;
    w.content->AddTemplate("Levels/Points", kPoints);
    const platform::ValidationReport report = platform::ValidateContent(w.content);

    // The whole list is compared, so an extra error, a missing one or a changed order fails the
    // test. Freezes and Bathroom are reported, while Wins and Fails, which also end the level, and
    // SmallView, which sets the flag for the start, must not appear.
    std::vector<std::string> found;
    for (const platform::LoadError& e : report.errors) found.push_back(e.object + " " + e.field);
    // ShortDelays has two objects with one delay, and one enemy object with no delay list, so both
    // are reported. Its third pair has no items and two delays: a longer delay list is accepted.
    // The start field comes before the end field here, although the template lists them the other
    // way round.
    const std::vector<std::string> expected = {
        "Level/Freezes RedirectToMe.shouldSecondaryCameraLargeOnReach",
        "Level/Bathroom RedirectToBathroom.shouldSecondaryCameraLargeOnReach",
        "Level/ShortDelays RedirectToMe.timeForEnableEnemyObjectsOnNavStart",
        "Level/ShortDelays RedirectToMe.timeForEnableObjectsOnNavEnd",
    };
    EXPECT_EQ(found, expected);
    for (const platform::LoadError& e : report.errors) EXPECT_FALSE(e.file.empty()) << e.ToString();
}

TEST(DistractionPointRule, ValidateNamesTheFileTheObjectAndTheField) {
    namespace fs = std::filesystem;
    testsupport::TempDir temp;
    const fs::path content = temp.path() / "content";
    fs::create_directories(content / "scenes");
    fs::create_directories(content / "Resources/Levels");
    // Each stream is a temporary that closes at the end of its statement, so the files are fully
    // written before the runner reads them.
    std::ofstream(content / "project.json")
        << R"({"tags": )" + testsupport::DeclaredCodeTags() + R"(, "scenes": ["One"], "firstScene": "One"})";
    std::ofstream(content / "scenes/One.json") << R"({"objects": []})";
    std::ofstream(content / "Resources/Levels/Prank.json")
        << R"({"object": {"name": "Prank", "children": [{"name": "TrapPoint", "components": [
             {"type": "RedirectToMe", "shouldSecondaryCameraLargeOnReach": true}]}]}})";
    const testsupport::RunResult run = testsupport::Runner("validate --content " + content.string());
    EXPECT_EQ(run.code, 1) << run.out;
    // The match stops after the field's colon, which leaves the wording of the explanation free to
    // change.
    EXPECT_NE(run.out.find("Prank.json: object 'Prank/TrapPoint': field "
                           "'RedirectToMe.shouldSecondaryCameraLargeOnReach': "),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("1 error\n"), std::string::npos) << run.out;
}

}  // namespace
