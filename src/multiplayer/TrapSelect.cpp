#include "multiplayer/TrapSelect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game_core/state/ObjectSwitch.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/GameModePopup.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

PL_REGISTER(TrapSelect)

void TrapSelect::Start() {
    mtraps.fill(false);
    StartCoroutine(Countdown());
}

void TrapSelect::OKBtnPressed() { mTimer = 0; }

void TrapSelect::EndChoosing() {
    choosing_ = false;
    // The selection stands on through the thief's count: its switches and OK are greyed, so no
    // press is offered that the ended choosing would ignore.
    for (platform::Button* button : GetComponentsInChildren<platform::Button>(true)) button->interactable = false;
}

void TrapSelect::onTrapSelected(int trapId, bool state) {
    if (trapId < 0 || trapId >= static_cast<int>(mtraps.size())) {
        platform::Log::Warning("TrapSelect: there is no trap " + std::to_string(trapId));
        return;
    }
    mtraps[static_cast<std::size_t>(trapId)] = state;
    if (GameManagerMultiplayer* match = mGameManagerMultiplayer.get())
        if (static_cast<std::size_t>(trapId) < match->mtraps.size())
            ShowIfPresent(match->mtraps[static_cast<std::size_t>(trapId)], state);
    counter += state ? 1 : -1;
}

Routine TrapSelect::Countdown() {
    // The thief's objective count runs meanwhile, and the match starts on both sides when it
    // ends: OK or the selection's own time only ends the choosing, never starts her early.
    choosing_ = true;
    for (int startsIn = GameModePopup::kCountSeconds; startsIn > 0;) {
        if (HideHand) ShowIfPresent(Hand, false);
        co_await WaitForSeconds{1.0f};
        --startsIn;
        // OK sets the count to 0 mid-second; the screen never shows a count below 0.
        if (choosing_) mTimer = std::max(mTimer - 1, 0);
        if (choosing_ && mTimer <= 0) EndChoosing();
        if (mtimerText) mtimerText->text = std::to_string(choosing_ ? mTimer : startsIn);
    }
    if (choosing_) EndChoosing();
    gameObject().SetActive(false);
    // The routine runs on to its end after its own object is switched off.
    if (GameManagerMultiplayer* match = mGameManagerMultiplayer.get()) {
        // The match ended during the selection (the opponent left): no match, no traps.
        if (match->isLevelComplete) co_return;
        // The objective count's last duty on her side: the level is placed (she moves no box).
        if (MultiplayerUIController* screens = match->mUIControllerMultiplayer.get()) screens->ShowGameLaunchPopup();
        else match->SpawnLevel();
        match->launchControls();
        match->SpawnTraps(std::vector<bool>(mtraps.begin(), mtraps.end()));
    }
}
