#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"

/// The loader of a downloadable episode scene. Nothing is downloaded: the download does nothing,
/// and the load waits for the menu's episode-4 flag and then loads, from the game's own scene
/// list, the scene its first entry names.
class AssetBundleManager : public Behaviour {
    PL_COMPONENT(AssetBundleManager, Behaviour)
    PL_FIELDS(contentName, scenes)
    PL_METHODS(DownloadScene, LoadScene)

    /// The name of the downloadable content.
    std::string contentName;
    /// Scene file paths; the first is the one loaded.
    std::vector<std::string> scenes;

    /// Does nothing.
    void DownloadScene();
    /// Waits until `MainMenu::isEpisode4Ready`, then loads the scene named by the first entry's
    /// file name (folders and extension stripped) asynchronously. An empty list, or a name the
    /// game has no scene of, loads nothing and says so.
    Routine LoadScene();

    /// The file name of `path` without its folders and its extension: "Scenes/Ep4/Episode4.unity"
    /// names "Episode4".
    static std::string SceneNameOf(const std::string& path);
};
