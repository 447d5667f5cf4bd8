#pragma once

// What a level shows and lets the pupil do at one moment, read as the player meets it, and the
// lines on which two such moments differ: the checks of the tests that a screen or a panel gives
// back what it took.

#include <map>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"

namespace hud_state {

struct LevelState {
    std::map<std::string, bool> objects;   // every object under the HUD: shown or not
    std::map<std::string, bool> canvases;  // every canvas under the HUD: on or not
    float timeScale = 1;
    bool walking = false, looking = false, inputAllowed = false;
};

inline LevelState Read(HUD& hud, GameManager& hub) {
    LevelState s;
    std::vector<Transform*> open{&hud.transform()};
    while (!open.empty()) {
        Transform* at = open.back();
        open.pop_back();
        s.objects[at->Path()] = at->gameObject().activeSelf();
        for (Transform* child : at->children()) open.push_back(child);
    }
    for (platform::Canvas* canvas : hud.GetComponentsInChildren<platform::Canvas>(true))
        s.canvases[canvas->transform().Path()] = canvas->enabled();
    s.timeScale = Time::timeScale();
    s.walking = hub.playerController->controller3DExample->isActive;
    s.looking = hub.playerCam->GetComponent<CameraFollowExample>()->isActive;
    s.inputAllowed = hub.IsInputAllowed;
    return s;
}

/// The lines on which two states differ, "" when they agree.
inline std::string Differences(const LevelState& before, const LevelState& after) {
    std::string out;
    auto maps = [&](const std::map<std::string, bool>& a, const std::map<std::string, bool>& b, const char* what) {
        for (const auto& [path, on] : a) {
            auto found = b.find(path);
            if (found == b.end()) out += path + ": gone\n";
            else if (found->second != on)
                out += path + ": " + what + (on ? " before, not after\n" : " after, not before\n");
        }
    };
    maps(before.objects, after.objects, "shown");
    maps(before.canvases, after.canvases, "canvas on");
    if (before.timeScale != after.timeScale)
        out += "time scale " + std::to_string(before.timeScale) + " before, " + std::to_string(after.timeScale) + " after\n";
    if (before.walking != after.walking) out += std::string("walking ") + (before.walking ? "on" : "off") + " before\n";
    if (before.looking != after.looking) out += std::string("looking ") + (before.looking ? "on" : "off") + " before\n";
    if (before.inputAllowed != after.inputAllowed)
        out += std::string("input ") + (before.inputAllowed ? "allowed" : "refused") + " before\n";
    return out;
}

}  // namespace hud_state
