#include "menus/levelselect/LevelSelectSupport.h"

#include <algorithm>

#include "game_core/hud/Toast.h"
#include "game_core/level/LevelEntry.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"

namespace level_select {

int UnlockedLevel(int episode) {
    const int stored = PreferenceManager::getLevelLockingIndexEP(episode);
    if (stored >= 1) return stored;
    platform::Log::Warning("LevelLockedEP" + std::to_string(episode) + " holds " + std::to_string(stored) +
                           "; reading it as 1, as level 1 is always open");
    return 1;
}

int VideosStillNeeded(int level, int episode, int needed) {
    const int stored = PreferenceManager::GetRadForUnlockLevel(level, episode);
    const int upper = std::max(needed, 0);
    if (stored >= 0 && stored <= upper) return stored;
    // Out of range it is no count this tile kept: the unlock starts over rather than sticking.
    platform::Log::Warning("radUnlockForLevel" + std::to_string(level) + "ep" + std::to_string(episode) + " holds " +
                           std::to_string(stored) + ", outside 0.." + std::to_string(upper) + "; reading it as " +
                           std::to_string(upper));
    return upper;
}

int StoredPosition(int stored, int count, std::string_view key) {
    // Compared before subtracting, so no stored value can overflow the index.
    if (stored >= 1 && stored <= count) return stored - 1;
    platform::Log::Warning(std::string(key) + " holds " + std::to_string(stored) + ", outside 1.." +
                           std::to_string(count) + "; reading it as 1");
    return 0;
}

void ClickSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
}

void ShowToast(const std::string& text, float seconds) {
    if (Toast* toast = Toast::current.get()) toast->Show(text, seconds);
}

void TileEvent(std::string_view prefix, int level) {
    Constant::LogDesignEvent(std::string(prefix) + "Ep" + std::to_string(Constant::currentEpisode) + "lvl" +
                             std::to_string(level));
}

MainMenu* FindMainMenu() {
    // Waits for: MainMenu (the menu controller the level select reports to).
    return nullptr;
}

void PressTile(int episode, int level) {
    // Waits for: MainMenu.EpisodeIndexRegister and MainMenu.BtnPressed (until then an open level
    // starts through the loading screen, as the stand-in play button does).
    if (level > UnlockedLevel(episode)) return;
    ClickSound();
    LevelEntry::ChooseLevel(episode, level);
    SceneManager::LoadScene("LoadingScene");
}

void RefreshMenuBalances() {
    // Waits for: MainMenu.updateCoinsValue
}

void CheckMultiplayerUnlocked() {
    // Waits for: MainMenu.CheckMultiplayerUnlocked
}

GameObject* ChapterScrollerContent() {
    // Waits for: MainMenu.chapterScroller
    return nullptr;
}

void Episode1Tap() {
    // Waits for: MainMenu.Episode1Tap
}

void EnableChapterScroller() {
    // Waits for: MainMenu.chapterScroller
}

Vector2 LerpSize(const Vector2& from, const Vector2& to, float t) { return from + (to - from) * Mathf::Clamp01(t); }

}  // namespace level_select
