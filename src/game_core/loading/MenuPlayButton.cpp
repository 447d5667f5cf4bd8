/*
 * Chooses the level before loading the scene, because the loading screen reads the current level
 * when enabled.
 */
#include "game_core/loading/MenuPlayButton.h"

#include "game_core/level/LevelEntry.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(MenuPlayButton)

void MenuPlayButton::OnPlayPressed() {
    LevelEntry::ChooseLevel(episode, level);
    SceneManager::LoadScene("LoadingScene");
}
