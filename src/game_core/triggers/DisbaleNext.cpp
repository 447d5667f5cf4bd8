/*
 * Hides its object at start when the episode and level in play leave no next level.
 */
#include "game_core/triggers/DisbaleNext.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DisbaleNext)

void DisbaleNext::Start() {
    const int episode = Constant::currentEpisode;
    const int level = Constant::CurrLevel;
    // Level 5 is last in episode 2 but not in episode 1, where the object stays on.
    const bool last = (episode == 1 && level == 14) || ((episode == 2 || episode == 3) && level == 5) || episode == 0;
    if (last) gameObject().SetActive(false);
}
