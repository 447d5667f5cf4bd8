/*
 * Reacts to the player entering a trigger: it can start the full-screen cinematic, starts one
 * coroutine per list entry to switch objects on or off after a delay, and hides one hand item at
 * once. Nothing marks the trigger as used, so every entry runs it all again.
 */
#include "level_content/triggers/ActionsOnPlayerInteraction.h"

#include <algorithm>

#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "player/items/ItemsHolder.h"
#include "player/pupil/PlayerController.h"
#include "teacher/routine/WayPointMovement.h"

PL_REGISTER(ActionsOnPlayerInteraction)

Routine ActionsOnPlayerInteraction::ObjectManipulation(Ref<GameObject> obj, float time, bool enableStatus) {
    co_await WaitForSeconds{time};
    if (obj) obj->SetActive(enableStatus);
}

void ActionsOnPlayerInteraction::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER)) return;
    if (ShouldDisableHUD) {
        GameManager* manager = GameManager::Instance.get();
        if (manager && manager->wayPointMovement) manager->wayPointMovement->ActionForFullScreenCinematics(true);
        else platform::Log::Error("ActionsOnPlayerInteraction on " + name() + ": no waypoint movement for the cinematic HUD");
    }
    ScheduleAll(objectsToEnable, timeForEnableObjects, true, "timeForEnableObjects");
    // An object in both lists ends in the state with the longer delay: on after 1 s and off after
    // 3 s leaves it off.
    ScheduleAll(objectsToDisable, timeForDisableObjects, false, "timeForDisableObjects");
    if (itemToOff != ItemName::NONE) HideHandModel();
}

void ActionsOnPlayerInteraction::ScheduleAll(const std::vector<Ref<GameObject>>& objects,
                                             const std::vector<float>& delays, bool on, const char* delaysName) {
    for (const Ref<GameObject>& obj : objects) {
        // The delay comes from the object's first place in the list. For objects A, B, A with
        // delays 1, 2, 3, both entries of A wait 1 s and the 3 goes unused.
        const auto first = static_cast<std::size_t>(std::find(objects.begin(), objects.end(), obj) - objects.begin());
        float delay = 0;
        if (first < delays.size()) delay = delays[first];
        else
            platform::Log::Error("ActionsOnPlayerInteraction on " + name() + ": no delay for entry " +
                                 std::to_string(first) + " in " + delaysName + "; it switches at once");
        StartCoroutine(ObjectManipulation(obj, delay, on));
    }
}

void ActionsOnPlayerInteraction::HideHandModel() {
    GameManager* manager = GameManager::Instance.get();
    PlayerController* player = manager ? manager->playerController.get() : nullptr;
    ItemsHolder* holder = player ? player->itemsHolder.get() : nullptr;
    if (!holder) return;
    for (DummyItem& item : holder->handItems) {
        if (item.itemName != itemToOff) continue;
        for (const Ref<GameObject>& part : item.itemObjects)
            if (part) part->SetActive(false);
        // Only the first entry with this name is hidden.
        return;
    }
}
