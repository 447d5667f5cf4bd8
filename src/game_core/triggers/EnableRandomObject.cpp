/*
 * Draws list positions at start and activates the object at each; an unset entry still uses up its
 * draw.
 */
#include "game_core/triggers/EnableRandomObject.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(EnableRandomObject)

void EnableRandomObject::Start() {
    // An empty list has no position to draw.
    if (AllObjects.empty()) return;
    const int count = static_cast<int>(AllObjects.size());
    for (int i = 0; i < NoOfObjectsToEnable; ++i)
        if (const Ref<GameObject>& pick = AllObjects[static_cast<std::size_t>(Random::Range(0, count))]) pick->SetActive(true);
}
