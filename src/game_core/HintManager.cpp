/*
 * Swaps the component's contextual hints for a new list, without merging.
 */
#include "game_core/HintManager.h"

#include "platform/core/Register.h"

PL_REGISTER(HintManager)

void HintManager::ReplaceContextualHints(std::vector<ContextualHints> hints) { contexualHints = std::move(hints); }
