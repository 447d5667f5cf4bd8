#include "menus/levelselect/LevelSelectSupport.h"

#include <algorithm>

#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/MainMenu.h"
#include "platform/Engine.h"
#include "platform/ui/ScrollRect.h"

namespace level_select {

int UnlockedLevel(int episode) {
    const int stored = PreferenceManager::getLevelLockingIndexEP(episode);
    if (stored >= 1) return stored;
    // Such a value says nothing, so it is put right in the store: the menu's own check agrees then.
    platform::Log::Warning("LevelLockedEP" + std::to_string(episode) + " holds " + std::to_string(stored) +
                           "; storing 1, as level 1 is always open");
    PreferenceManager::setLevelLockingIndexEP(episode, 1);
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

void TileEvent(std::string_view prefix, int level) {
    Constant::LogDesignEvent(std::string(prefix) + "Ep" + std::to_string(Constant::currentEpisode) + "lvl" +
                             std::to_string(level));
}

MainMenu* FindMainMenu() { return platform::World::Current().FindObjectOfType<MainMenu>(true); }

void PressTile(int episode, int level) {
    MainMenu* menu = FindMainMenu();
    if (!menu) {
        platform::Log::Warning("level tile " + std::to_string(level) + " of episode " + std::to_string(episode) +
                               ": no menu controller in the scene to start it");
        return;
    }
    // The episode first, as BtnPressed starts a level of the episode in play.
    menu->EpisodeIndexRegister(episode);
    menu->BtnPressed(level);
}

void RefreshMenuBalances() {
    if (MainMenu* menu = FindMainMenu()) menu->updateCoinsValue();
}

void CheckMultiplayerUnlocked() {
    if (MainMenu* menu = FindMainMenu()) menu->CheckMultiplayerUnlocked();
}

GameObject* ChapterScrollerContent() {
    const MainMenu* menu = FindMainMenu();
    if (!menu || !menu->chapterScroller || !menu->chapterScroller->content) return nullptr;
    return &menu->chapterScroller->content->gameObject();
}

void EnableChapterScroller() {
    if (MainMenu* menu = FindMainMenu(); menu && menu->chapterScroller) menu->chapterScroller->SetEnabled(true);
}

Vector2 LerpSize(const Vector2& from, const Vector2& to, float t) { return from + (to - from) * Mathf::Clamp01(t); }

}  // namespace level_select
