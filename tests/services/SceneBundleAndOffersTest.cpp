// The scene bundle loader, which downloads nothing and loads only scenes the game carries, and
// the offers card's button.
#include <memory>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "menus/MainMenu.h"
#include "platform/Engine.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "services/AssetBundleManager.h"
#include "services/OffersPanel.h"
#include "support/TestWorld.h"

namespace {

// A world with four empty scenes, standing in the menu, and a loader that survives scene loads.
// The loader's work is a coroutine, so the tests start it and then run frames to let it proceed.
class SceneBundles : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        // The order matters: the offers card loads by build index, and LoadingScene is third here,
        // at index 2.
        for (const char* scene : {"Splash", "Menu", "LoadingScene", "Episode4"})
            tw.content->AddScene(scene, R"({"objects": [{"name": "Marker"}]})");
        ASSERT_TRUE(tw->LoadSceneNow("Menu"));
        GameObject* holder = tw->CreateGameObject("AssetBundleManager");
        // Keeps the holder alive when the menu is replaced, so the loader and its coroutine
        // outlast the load they start.
        tw->DontDestroyOnLoad(holder);
        loader = holder->AddComponent<AssetBundleManager>();
        tw.Frame();
    }
    // Looks at lines of error level only, so an ordinary message with the same words does not
    // count.
    bool ErrorLogged(const std::string& fragment) {
        for (const platform::LogLine& line : platform::Log::Lines())
            if (line.level == platform::LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    testing_support::TestWorld tw;
    AssetBundleManager* loader = nullptr;
};

// Folders end at either kind of slash, and just the final ".unity" is cut, so "Episode.4.unity"
// becomes "Episode.4". A file named only ".unity" keeps its name, and an empty path gives an empty
// name.
TEST(SceneBundleNames, TheSceneIsNamedByTheBareFileName) {
    struct Case {
        const char* path;
        const char* scene;
    };
    const Case cases[] = {
        {"Assets/Bundles/Episode4/Episode4.unity", "Episode4"},
        {"Episode4.unity", "Episode4"},
        {"Episode4", "Episode4"},
        {"Bundles\\Ep4\\Episode4.unity", "Episode4"},
        {"Bundles/Ep4/Episode.4.unity", "Episode.4"},
        {"Bundles/.unity", ".unity"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AssetBundleManager::SceneNameOf(c.path), c.scene) << c.path;
}

TEST_F(SceneBundles, TheLoadWaitsForTheEpisodeFlagThenLoadsTheFirstEntrysScene) {
    // Both entries name scenes the game has, so ending in Episode4 shows that the first entry is
    // the one used.
    loader->scenes = {"Assets/Bundles/Episode4/Episode4.unity", "Assets/Bundles/Other/Menu.unity"};
    loader->DownloadScene();
    loader->StartCoroutine(loader->LoadScene());
    tw.Frame(30);
    EXPECT_EQ(tw->activeScene(), "Menu") << "nothing sets the flag, so the load keeps waiting";
    // The flag is static and the waiting coroutine checks it again as frames run, so setting it
    // here releases the load.
    MainMenu::isEpisode4Ready = true;
    // Stops as soon as the menu is left; the limit of 120 frames turns a stuck load into a failed
    // check.
    for (int frame = 0; frame < 120 && tw->activeScene() == "Menu"; ++frame) tw.Frame();
    EXPECT_EQ(tw->activeScene(), "Episode4");
    ASSERT_FALSE(tw->sceneLoads().empty());
    EXPECT_TRUE(tw->sceneLoads().back().async);
}

TEST_F(SceneBundles, WithNoSceneOrOneTheGameDoesNotCarryNothingIsLoaded) {
    const std::vector<std::vector<std::string>> lists = {{}, {"Downloads/Evil/Payload.unity"}};
    // Set beforehand, so that the wait for the flag cannot be the reason why nothing loads.
    MainMenu::isEpisode4Ready = true;
    for (const auto& list : lists) {
        SCOPED_TRACE(list.empty() ? "empty" : list.front());
        // Clears the error of the previous list, which could otherwise satisfy this round's check.
        platform::Log::Clear();
        loader->scenes = list;
        loader->StartCoroutine(loader->LoadScene());
        tw.Frame(120);
        EXPECT_EQ(tw->activeScene(), "Menu");
        EXPECT_TRUE(ErrorLogged(list.empty() ? "no scene to load" : "Payload")) << "and says so";
    }
}

TEST_F(SceneBundles, TheOffersCardLoadsTheSceneAtBuildIndexTwoAndRefusesAShortList) {
    auto* card = tw->CreateGameObject("OffersCard")->AddComponent<OffersPanel>();
    card->LoadLevel();
    tw.Frame();
    EXPECT_EQ(tw->activeScene(), "LoadingScene");

    // With two scenes left the highest index is 1, so index 2 does not exist. The active scene
    // must stay the one loaded above.
    tw.content->project().scenes = {"Splash", "Menu"};
    platform::Log::Clear();
    // The first card belonged to the menu and went away with it when LoadingScene was loaded, so a
    // new one is needed.
    card = tw->CreateGameObject("OffersCard")->AddComponent<OffersPanel>();
    card->LoadLevel();
    tw.Frame();
    EXPECT_EQ(tw->activeScene(), "LoadingScene");
    EXPECT_TRUE(ErrorLogged("build index 2"));
}

/// The shipped menu holds the loader it never calls and the hidden card.
TEST_F(GameCoreFixture, TheShippedMenuHoldsTheBundleLoaderAndTheHiddenOffersCard) {
    std::vector<platform::LoadError> errors;
    auto content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->project().scenes.at(2), "LoadingScene") << "the card's build index";
    auto world = std::make_unique<platform::World>(content, platform::WorldSettings{});
    ASSERT_TRUE(world->LoadSceneNow("Menu"));
    world->RunFrame();
    MainMenu* menu = world->FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->assetBundleManager.get(), nullptr);
    ASSERT_FALSE(menu->assetBundleManager->scenes.empty());
    // The argument includes inactive objects in the search; without it the hidden card would not
    // be found.
    OffersPanel* card = world->FindObjectOfType<OffersPanel>(true);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->gameObject().activeInHierarchy());
    EXPECT_NE(card->Title.get(), nullptr);
}

}  // namespace
