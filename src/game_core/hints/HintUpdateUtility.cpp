/*
 * On each enabling, waits the set delay, then moves the instruction step.
 */
#include "game_core/hints/HintUpdateUtility.h"

#include "game_core/hints/HintSupport.h"
#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(HintUpdateUtility)

using hint_support::MoveToInstruction;

void HintUpdateUtility::OnEnable() { Invoke("UpdateHint", waitBeforeHintUpdation); }

void HintUpdateUtility::UpdateHint() {
    if (hintToUpdate > 0) MoveToInstruction(hintToUpdate);
    // Cleared after the move, since clearing it first could block this very step.
    if (alterContextUpdation)
        if (GameManager* hub = GameManager::Instance.get()) hub->canUpdateContext = false;
}
