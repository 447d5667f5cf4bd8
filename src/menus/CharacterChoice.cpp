/*
 * Reads the stored character without correcting the store: 2 or -1 gives 0 and a warning on every
 * call.
 */
#include "menus/CharacterChoice.h"

#include <string>

#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"

int CharacterChoice::Stored() {
    const int stored = PreferenceManager::CurrentCharacterIndex();
    if (stored >= 0 && stored < kCount) return stored;
    platform::Log::Warning("the stored character index " + std::to_string(stored) +
                           " is neither 0 nor 1; the boy (0) is shown");
    return 0;
}
