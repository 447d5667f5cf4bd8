/*
 * Draws one list position at start and activates that object; an empty list or an unset entry
 * switches nothing on.
 */
#include "game_core/triggers/EnableRandomObjects.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(EnableRandomObjects)

void EnableRandomObjects::Start() {
    if (AllObjects.empty()) return;
    const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(AllObjects.size())));
    if (AllObjects[pick]) AllObjects[pick]->SetActive(true);
}
