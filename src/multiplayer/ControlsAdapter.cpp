#include "multiplayer/ControlsAdapter.h"

#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "player/doors/DoorManual.h"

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
    // Waits for: the room service (the remote call "interactWithDoor" goes to the other clients).
}

void ControlsAdapter::interactWithDoor(std::string pTarget) {
    platform::Log::Debug("interactWithDoor " + pTarget);
    // Waits for: the room service (only the copy of the other client's avatar, whose view this
    // client does not own, acts on the call; without the service every call is that one's).
    // The name comes from the other client: only a door of this scene is worked, anything else is ignored.
    GameObject* target = platform::World::Current().Find(pTarget);
    if (auto* door = target ? target->GetComponent<DoorManual>() : nullptr) door->InterActDoorRemoteCall();
}

void ControlsAdapter::SprintStart() {
    if (isIntrap) return;
    SetSprint(player, true);
}

void ControlsAdapter::SprintEnd() { SetSprint(player, false); }
