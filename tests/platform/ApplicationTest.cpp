/*
 * Drives an application's world by hand to check its low-memory listeners, its frame rate target
 * and its unloading of unused assets. The first two tests use the shared test world; the third
 * opens real files in a temporary folder, because dropping an asset matters there only if it can
 * be read again. A new frame rate and an unload request both take effect in a later RunFrame, so
 * those tests make the request, run a frame and then look at the result.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

TEST(Application, LowMemoryListenersHearEachNotificationUntilRemoved) {
    testing_support::TestWorld w;
    int first = 0, second = 0;
    // Only the first listener's handle is kept, because only that one is removed. The second hears
    // both notifications.
    const int a = w->AddLowMemoryListener([&] { ++first; });
    w->AddLowMemoryListener([&] { ++second; });
    w->SendLowMemory();
    w->RemoveLowMemoryListener(a);
    w->SendLowMemory();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(Application, TheTargetFrameRatePacesTheFramesFromTheNextOneOn) {
    testing_support::TestWorld w;
    EXPECT_EQ(Application::targetFrameRate(), -1);
    w->RunFrame();
    EXPECT_FLOAT_EQ(w->deltaTime(), 1.0f / 60);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(w->targetFrameRate(), 30);
    w->RunFrame();
    EXPECT_FLOAT_EQ(w->deltaTime(), 1.0f / 30);
    EXPECT_FLOAT_EQ(w->fixedDeltaTime(), 1.0f / 60) << "the physics step is its own";
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(w->targetFrameRate(), -1) << "back to the platform's pace";
    w->RunFrame();
    EXPECT_FLOAT_EQ(w->deltaTime(), 1.0f / 60);
}

/// A content folder with one template and two animator controllers.
struct AssetFolder {
    testsupport::TempDir dir;
    AssetFolder() {
        std::filesystem::create_directories(dir / "Resources/Props");
        std::filesystem::create_directories(dir / "animators");
        std::ofstream(dir / "project.json") << R"({"scenes": []})";
        std::ofstream(dir / "Resources/Props/Box.json") << R"({"object": {"name": "Box"}})";
        for (const char* name : {"Used", "Unused"})
            std::ofstream(dir / "animators" / (std::string(name) + ".json"))
                << R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1}]}]})";
    }
};

TEST(Application, UnloadingFreesParsedTemplatesAndUnusedControllersAtTheEndOfTheFrame) {
    // The folder has to stay on disk for the whole test, since the last two checks read its files
    // again.
    AssetFolder folder;
    std::vector<LoadError> errors;
    auto content = Content::Open(folder.dir.path(), errors);
    ASSERT_NE(content, nullptr) << (errors.empty() ? "" : errors[0].ToString());
    World world(content);
    auto& animation = world.GetOrAddSystem<AnimationSystem>();
    ASSERT_TRUE(animation.AddController("FromText", R"({"layers": [{"name": "Base", "states": [{"name": "A", "length": 1}]}]})",
                                        errors));
    GameObject* actor = world.CreateGameObject("Actor");
    actor->AddComponent<Animator>()->SetController({"Used"});
    // Weak pointers watch the two controllers without owning them. A shared pointer held here
    // would keep expired() false whatever the unload did.
    std::weak_ptr<const AnimatorController> unused = animation.Controller("Unused");
    std::weak_ptr<const AnimatorController> fromText = animation.Controller("FromText");
    ASSERT_NE(world.Instantiate("Props/Box"), nullptr);
    ASSERT_EQ(content->parsedTemplateCount(), 1u);

    Resources::UnloadUnusedAssets();
    EXPECT_EQ(content->parsedTemplateCount(), 1u) << "nothing goes before the frame ends";
    world.RunFrame();
    EXPECT_EQ(content->parsedTemplateCount(), 0u);
    EXPECT_TRUE(unused.expired()) << "no animator runs it";
    EXPECT_FALSE(fromText.expired()) << "it has no file to be read again from";
    ASSERT_NE(actor->GetComponent<Animator>()->runtimeController(), nullptr) << "in use, kept";
    // Asking by name must give the very object the animator runs, not a second copy parsed from
    // the file.
    EXPECT_EQ(animation.Controller("Used").get(), actor->GetComponent<Animator>()->runtimeController());
    // Of the four assets in play, the Box template and Unused go, while Used and FromText stay,
    // hence 2.
    EXPECT_TRUE(Log::Contains("Unloaded 2 unused assets")) << "the template and the unused controller";

    EXPECT_NE(world.Instantiate("Props/Box"), nullptr) << "read again when next copied";
    EXPECT_NE(animation.Controller("Unused"), nullptr) << "read again when next asked for";
}

}  // namespace
