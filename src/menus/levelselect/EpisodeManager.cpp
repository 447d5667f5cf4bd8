/*
 * Switches the episode screen between the group choice and a single group. The button handlers
 * pass a fixed position in `episodes` to ShowGroup or BackFromGroup; those for medium and hard
 * first check episode 1's progress and do nothing when it is too low.
 */
#include "menus/levelselect/EpisodeManager.h"

#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/levelselect/LevelSelectSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

PL_REGISTER(EpisodeManager)

void EpisodeManager::Start() { Instance = this; }

void EpisodeManager::OnEnable() {
    if (CoinsValueInEpisodeScreen) CoinsValueInEpisodeScreen->text = std::to_string(PreferenceManager::currentBalance);
}

void EpisodeManager::ShowGroup(std::size_t n) {
    for (std::size_t k = 0; k < episodes.size(); ++k) ShowIfPresent(episodes[k], k == n);
    ShowIfPresent(episodeMenu, false);
}

void EpisodeManager::BackFromGroup(std::size_t n) {
    // The list is authored and may be shorter than the positions the buttons use.
    if (n < episodes.size()) ShowIfPresent(episodes[n], false);
    ShowIfPresent(episodeMenu, true);
}

void EpisodeManager::ShowEasyEpisodes() { ShowGroup(0); }

void EpisodeManager::ShowMediumEpisodes() {
    if (level_select::UnlockedLevel(1) > 5) ShowGroup(1);
}

void EpisodeManager::ShowHardEpisodes() {
    if (level_select::UnlockedLevel(1) > 10) ShowGroup(2);
}

void EpisodeManager::BackButtonEasyEpisodes() { BackFromGroup(0); }
void EpisodeManager::BackButtonMediumEpisodes() { BackFromGroup(1); }
void EpisodeManager::BackButtonHardEpisodes() { BackFromGroup(2); }

Routine EpisodeManager::animateEpisodes() {
    co_await WaitForSeconds{0.01f};
    for (const Ref<GameObject>& group : episodes) {
        // The target is relative to the present x: a group at 1384 slides to 0, and a second run
        // would take it to -1384.
        if (group)
            platform::Tween::LocalMoveTo(group->transform(), platform::Tween::Axis::X,
                                         group->transform().localPosition().x - 1384, 0.5f)
                .SetEase(platform::Ease::OutQuad);
        // Shorter than the 0.5 s slide, so neighbouring slides overlap; an empty entry still takes
        // its turn.
        co_await WaitForSeconds{0.1f};
    }
}
