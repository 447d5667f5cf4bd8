#include "multiplayer/ControlsAdapter.h"

#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"

PL_REGISTER(ControlsAdapter)

namespace {
void SetSprint(const Ref<Controller3DExampleMultiplayer>& player, bool on) {
    if (!player) return;
    player->isSprint = on;
    if (player->mainCamera)
        if (auto* animator = player->mainCamera->GetComponent<platform::Animator>()) animator->SetBool("Sprint", on);
}
}  // namespace

void ControlsAdapter::interactWithDoorLocal(std::string pTarget) {
    platform::Log::Debug("interactWithDoorLocal " + std::to_string(GetInstanceID()) + " " + name() + " " + pTarget);
    // The remote call "interactWithDoor" goes to the other clients once the room service is wired.
}

void ControlsAdapter::interactWithDoor(std::string pTarget) {
    platform::Log::Debug("interactWithDoor " + pTarget);
    // The avatar that is not this client's own works the named door once doors exist.
}

void ControlsAdapter::SprintStart() {
    if (isIntrap) return;
    SetSprint(player, true);
}

void ControlsAdapter::SprintEnd() { SetSprint(player, false); }
