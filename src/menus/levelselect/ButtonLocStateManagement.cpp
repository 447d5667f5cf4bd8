/*
 * Styles a level button each time it is enabled, by comparing its level with the one unlocked in
 * the current episode.
 */
#include "menus/levelselect/ButtonLocStateManagement.h"

#include "game_core/state/Constant.h"
#include "menus/levelselect/LevelSelectSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Text.h"

PL_REGISTER(ButtonLocStateManagement)

void ButtonLocStateManagement::OnEnable() {
    // Read against the episode in play, which the chapter screen's entry sets.
    const int unlocked = level_select::UnlockedLevel(Constant::currentEpisode);
    // With level 5 unlocked, button 3 shows its mark, 5 turns bold without it, and 6 is left as it
    // was.
    if (index > unlocked) return;
    const bool played = index < unlocked;
    if (unlockedState) unlockedState->gameObject().SetActive(played);
    if (label) {
        label->color = Color{0, 0, 0, 1};
        label->fontStyle = played ? platform::FontStyle::Normal : platform::FontStyle::Bold;
    }
}
