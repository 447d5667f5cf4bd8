/*
 * Waits for the menu's episode-4 flag, then loads the scene named by the first path in the list.
 */
#include "services/AssetBundleManager.h"

#include "menus/MainMenu.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(AssetBundleManager)

void AssetBundleManager::DownloadScene() {}

std::string AssetBundleManager::SceneNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // A dot at position 0 does not count as an extension, so ".unity" stays whole instead of
    // becoming an empty name; "Episode4.unity" is cut to "Episode4".
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

Routine AssetBundleManager::LoadScene() {
    co_await WaitUntil{[] { return MainMenu::isEpisode4Ready; }};
    if (scenes.empty()) {
        platform::Log::Error("AssetBundleManager on " + transform().Path() + " has no scene to load");
        co_return;
    }
    // Only a scene the game itself carries: the load refuses any other name.
    SceneManager::LoadSceneAsync(SceneNameOf(scenes.front()));
}
