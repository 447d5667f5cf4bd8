#include "game_core/sound/SoundUtility.h"

#include "game_core/sound/SoundManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(SoundUtility)

void SoundUtility::PlaySoundOneShot(int index) {
    if (Sounds.empty()) return;
    // An index outside the list is an authoring slip; skip it rather than read past the end.
    if (index < 0 || index >= static_cast<int>(Sounds.size())) {
        platform::Log::Error("SoundUtility on " + name() + ": no sound at index " + std::to_string(index));
        return;
    }
    if (SoundManager::instance) SoundManager::instance->PlaySingle(Sounds[static_cast<std::size_t>(index)], 1);
}
