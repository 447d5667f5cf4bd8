/*
 * Destroys the listed objects in Awake, skipping empty references, so the list may contain gaps.
 */
#include "game_core/loading/DestroyUnusedObjects.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DestroyUnusedObjects)

void DestroyUnusedObjects::Awake() {
    for (const Ref<GameObject>& object : unUsedObjects)
        if (object) platform::Destroy(object.get());
}

void DestroyUnusedObjects::ClearMemory() { platform::Resources::UnloadUnusedAssets(); }
