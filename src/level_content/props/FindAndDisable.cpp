/*
 * Searches for each listed name anew on enabling and deactivates what it finds.
 */
#include "level_content/props/FindAndDisable.h"

#include "game_core/state/Logger.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(FindAndDisable)

void FindAndDisable::OnEnable() {
    for (const std::string& name : objectsToDisableNames) {
        // An empty name is not searched for, but is logged like a missing object.
        if (GameObject* found = name.empty() ? nullptr : world().Find(name)) found->SetActive(false);
        else Logger::Log(name + " object is not found.");
    }
}
