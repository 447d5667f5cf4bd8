/*
 * Checks from several sides that a message has a toast to appear on. Each shipped scene is loaded
 * by itself and must register its toast in the static handle Toast::current. Small invented scenes
 * go through content validation, in process and through the runner's validate command. The game's
 * sources are then searched for that handle, so that the list from Toast::RaiserTypes() stays
 * complete. Last, a click in the played scene sends a real message to the toast and waits for it
 * to fade.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/hud/Toast.h"
#include "platform/core/Validate.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/GamePlayScene.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

class ShippedScenes : public GameCoreFixture {};

/// Every scene of the shipped project, loaded on its own over a fresh install: its toast is the
/// one callers reach.
TEST_F(ShippedScenes, EachHoldsTheToastItsCallersReach) {
    std::vector<platform::LoadError> errors;
    auto content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
    ASSERT_NE(content, nullptr);
    // With no scene names the loop below would pass without having checked anything.
    ASSERT_FALSE(content->SceneNames().empty());
    for (const std::string& scene : content->SceneNames()) {
        SCOPED_TRACE(scene);
        // The handle is static and shared by every turn of the loop. Cleared before the load, it
        // can hold afterwards only what this scene put there.
        Toast::current.Reset();
        platform::World world(content);
        ASSERT_TRUE(world.LoadSceneNow(scene));
        Toast* toast = Toast::current.get();
        ASSERT_NE(toast, nullptr);
        // A non-null handle is not enough: the toast has to live in the world just loaded.
        EXPECT_EQ(&toast->world(), &world);
        EXPECT_FALSE(toast->isActive()) << "hidden until something is shown";
    }
    // The last world ended with its turn of the loop, so the handle is emptied for whichever test
    // runs next in this process.
    Toast::current.Reset();
}

/// Small scenes of one case each; validation loads them without running them.
TEST(ToastInEveryScene, ValidationReportsASceneThatShowsToastsWithoutAnActiveToast) {
    // One bare JSON object without a comma around it, so that a case can splice it in as a child,
    // before a component's object or after it.
    const std::string toast = R"({"name": "Toast", "components": [{"type": "Toast"}]})";
    struct Case {
        const char* name;
        std::string objects;
        std::string reported;  // "object field", or empty
    };
    // In the second case the toast itself is not switched off, only its parent "Toasts", and it
    // still does not count. The third and fourth cases put the toast after and before its caller:
    // the order in the scene makes no difference.
    const std::vector<Case> cases = {
        {"a HUD alone", R"({"name": "Canvas", "children": [{"name": "HUD", "components": [{"type": "HUD"}]}]})",
         "Canvas/HUD HUD"},
        {"a stun gun and a hidden toast",
         R"({"name": "Stun", "components": [{"type": "StunnModule"}]},
            {"name": "Toasts", "active": false, "children": [)" + toast + "]}",
         "Stun StunnModule"},
        {"the store with its toast after it", R"({"name": "Store", "components": [{"type": "StoreMenu"}]},)" + toast,
         ""},
        {"the toast first", toast + R"(, {"name": "Win", "components": [{"type": "LevelComplete"}]})", ""},
        {"nothing that shows toasts", R"({"name": "Camera"})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld w;
        w.content->AddScene("Stage", R"({"objects": [)" + c.objects + "]}");
        const platform::ValidationReport report = platform::ValidateContent(w.content);
        std::vector<std::string> found;
        // Only errors that mention the toast are kept, so another complaint about these bare
        // scenes does not disturb the case. An entry joins the object's path and the field, as in
        // "Canvas/HUD HUD".
        for (const platform::LoadError& e : report.errors)
            if (e.message.find("Toast") != std::string::npos) found.push_back(e.object + " " + e.field);
        // Whole lists are compared, so a second report for the same scene fails as well as a
        // missing one.
        EXPECT_EQ(found, c.reported.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.reported});
    }
}

TEST(ToastInEveryScene, ValidateNamesTheSceneFileAndTheObjectThatShowsToasts) {
    namespace fs = std::filesystem;
    testsupport::TempDir temp;
    const fs::path content = temp.path() / "content";
    fs::create_directories(content / "scenes");
    // Each temporary stream closes at the end of its statement, which puts both files on disk
    // before the runner's process opens them.
    std::ofstream(content / "project.json") << R"({"scenes": ["One"], "firstScene": "One"})";
    std::ofstream(content / "scenes/One.json")
        << R"({"objects": [{"name": "Store", "components": [{"type": "StoreMenu"}]}]})";
    const testsupport::RunResult run = testsupport::Runner("validate --content " + content.string());
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("One.json: object 'Store': field 'StoreMenu': StoreMenu shows toasts"), std::string::npos)
        << run.out;
}

/// The rule knows each type that shows toasts: every source that reaches the toast is one of them.
TEST(ToastInEveryScene, EverySourceThatShowsAToastIsAKnownRaiser) {
    namespace fs = std::filesystem;
    std::vector<std::string> raisers;
    for (const platform::TypeInfo* type : Toast::RaiserTypes()) raisers.push_back(type->name);
    // Counts the files that passed the filter; a wrong source directory would otherwise give a
    // loop with no expectations and a passing test.
    int sources = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(PRANKLORE_SOURCE_DIR) / "src")) {
        if (entry.path().extension() != ".cpp" || entry.path().filename() == "Toast.cpp") continue;
        std::ifstream in(entry.path());
        // The extra parentheses around the first iterator keep this a variable; without them the
        // line would declare a function.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("Toast::current") == std::string::npos) continue;
        ++sources;
        // The type is taken from the file's name: a source called StoreMenu.cpp must have
        // "StoreMenu" among the raisers.
        const std::string type = entry.path().stem().string();
        EXPECT_NE(std::find(raisers.begin(), raisers.end(), type), raisers.end())
            << entry.path() << " shows toasts, but Toast::RaiserTypes() does not list " << type;
    }
    EXPECT_GE(sources, 1);
}

class ToastInPlay : public GamePlayScene {};

TEST_F(ToastInPlay, TheHintPanelsNoVideoMessageReachesTheScenesToast) {
    Object("HUD/HUDItems/HintsButton")->GetComponent<platform::Button>()->Click();
    Frames(1);
    Object("HUD/HintPanel/FreeStarsButton")->GetComponent<platform::Button>()->Click();
    Toast* toast = Toast::current.get();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->gameObject().name(), "Toast");
    EXPECT_EQ(Object("Toast/Text")->GetComponent<platform::Text>()->text, "Rewarded video is not loaded.");
    EXPECT_TRUE(toast->isActive());
    // Ten frames more than the fade needs, so the check does not hang on its exact last frame.
    Frames(160);
    EXPECT_FALSE(toast->isActive()) << "faded out after about 150 frames";
}

}  // namespace
