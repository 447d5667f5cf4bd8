/*
 * Finds the level lists by loading scene data one scene at a time, the chosen scene first, and
 * copying the template names out of the first LevelSpawner met; a scene that gives no data is
 * skipped.
 */
#include "explore/LevelLists.h"

#include "game_core/level/LevelSpawner.h"
#include "platform/core/Content.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using namespace platform;

EpisodeLists EpisodeLevels(const std::shared_ptr<Content>& content, const std::string& scene) {
    std::vector<std::string> scenes{scene};
    for (const std::string& s : content->SceneNames())
        if (s != scene) scenes.push_back(s);
    World scratch(content);
    for (const std::string& name : scenes) {
        std::vector<LoadError> ignored;
        std::string file;
        auto data = content->SceneData(name, ignored, &file);
        if (!data) continue;
        EpisodeLists lists;
        // The first spawner adds four lists, even if they are empty, so a non-empty result means
        // one was found and later spawners are ignored.
        scratch.ValidateObjects((*data)["objects"], file, ignored, [&](const GameObject& go) {
            const auto* spawner = go.GetComponent<LevelSpawner>();
            if (!spawner || !lists.empty()) return;
            for (const auto* episode : {&spawner->levelEp0, &spawner->levelEp1, &spawner->levelEp2, &spawner->levelEp3}) {
                lists.emplace_back();
                for (const LevelsList& entry : *episode) lists.back().push_back(entry.levelNames);
            }
        });
        if (!lists.empty()) return lists;
    }
    return {};
}
