/*
 * Starts one coroutine that waits, then looks an object up by name and enables its mesh renderer.
 */
#include "game_core/triggers/EnableLevelObject.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/MeshRenderer.h"

PL_REGISTER(EnableLevelObject)

void EnableLevelObject::Start() { StartCoroutine(ShowAfterDelay()); }

Routine EnableLevelObject::ShowAfterDelay() {
    co_await WaitForSeconds{WaitToEnableObject};
    // The lookup comes after the wait, so it sees the scene as it is then, not as it was at the
    // start.
    GameObject* target = world().Find(LevelObjectName);
    auto* mesh = target ? target->GetComponent<platform::MeshRenderer>() : nullptr;
    if (mesh) mesh->SetEnabled(true);
    else platform::Log::Error("EnableLevelObject on " + name() + ": no object named \"" + LevelObjectName +
                              "\" with a mesh renderer");
}
