/*
 * Turns a set of door leaves between two poses, one use opening and the next closing. StartUp
 * records the leaves' authored rotations as the closed poses, so it must run before the first use;
 * the open poses are authored. The press handled by Interactable reaches OnInteraction, which
 * settles whether the door stays usable, starts the inherited level win and timed lists, then
 * calls OpenCloseDoor. door, doorOpenValue and doorCloseValue are matched by index, and isDoorOpen
 * picks the list to read.
 */
#include "player/legacy/InteractableAsDoor.h"

#include "game_core/sound/SoundManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

PL_REGISTER(InteractableAsDoor)

void InteractableAsDoor::StartUp() {
    // The base call finds the hub that ScheduleLevelWin needs later.
    Interactable::StartUp();
    doorCloseValue.clear();
    for (const Ref<GameObject>& leaf : door)
        doorCloseValue.push_back(leaf ? leaf->transform().localEulerAngles() : Vector3{0.0f});
}

void InteractableAsDoor::OnInteraction() {
    // A reusable door keeps its button and collider on, so the next press can turn it back; a
    // single-use door loses both here.
    ShowButton(isIterative);
    if (objCol) objCol->SetEnabled(isIterative);
    else platform::Log::Error("InteractableAsDoor on " + transform().Path() + " has no objCol");
    if (Sound) Sound->Play();
    ScheduleLevelWin();
    RunTimedLists();
    OpenCloseDoor();
}

void InteractableAsDoor::OpenCloseDoor() {
    // isDoorOpen still holds the state before this use, so an open door reads the closed poses.
    const std::vector<Vector3>& pose = isDoorOpen ? doorCloseValue : doorOpenValue;
    for (std::size_t i = 0; i < door.size(); ++i) {
        if (!door[i]) continue;
        // With two leaves and one open pose, leaf 0 turns and leaf 1 logs an error and stays, yet
        // the door as a whole counts as open.
        if (i >= pose.size()) {
            platform::Log::Error("No pose for leaf " + std::to_string(i) + " of " + transform().Path());
            continue;
        }
        platform::Tween::LocalRotateTo(door[i]->transform(), pose[i], 1.0f);
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySingle(isDoorOpen ? closeDoorSound : openDoorSound, 1);
    // Flipped last, because both the pose list and the clip above are chosen from the old state.
    isDoorOpen = !isDoorOpen;
}

void InteractableAsDoor::CheckAuthoredValues(const platform::Component& component, std::vector<platform::RuleFinding>& findings) {
    const auto& p = static_cast<const InteractableAsDoor&>(component);
    const std::string type = p.GetType().name;
    if (!p.objCol) findings.push_back({type + ".objCol", "no collider: each use switches it on or off"});
    // Extra open poses pass, since the loop runs over the leaves.
    if (p.doorOpenValue.size() < p.door.size())
        findings.push_back({type + ".doorOpenValue", std::to_string(p.doorOpenValue.size()) + " open poses for the " +
                                                         std::to_string(p.door.size()) + " leaves of door"});
}
