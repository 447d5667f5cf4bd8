/*
 * Takes a window's boarding down in overlapping steps. ApplyItem sets the nails moving, frees the
 * window and starts timers: planks get bodies after 0.5 s, DisableNails runs at 1.5 s and each
 * plank pair goes off at 2.5 s. The window is usable from the start, while the planks are still
 * falling.
 */
#include "player/locks/WindowLocked.h"

#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "player/locks/LockPlacerSupport.h"
#include "player/locks/PlankManager.h"

namespace Pranklore_5 {
PL_REGISTER(WindowLocked)

void WindowLocked::ApplyItem(ItemCollection* /*item*/, PlacementPoint* /*point*/, bool /*UseOnInteraction*/) {
    if (auto* own = GetComponent<platform::BoxCollider>()) own->SetEnabled(false);
    for (const Ref<GameObject>& pair : WindowPlanks) {
        if (!pair) continue;
        GameObject* front = lock_placers::ChildOf(&pair->transform(), 0);
        GameObject* back = lock_placers::ChildOf(&pair->transform(), 1);
        frontPlank = front;
        backPlank = back;
        for (std::size_t i = 0; i < 2; ++i) {
            // The front plank's nail sets the target for the nails of the same index on both
            // planks, so without a front plank none of them move.
            GameObject* guide = front ? lock_placers::ChildOf(&front->transform(), i) : nullptr;
            if (!guide) continue;
            const Vector3 world = guide->transform().position();
            const Vector3 target{world.x, world.y, 0};
            for (GameObject* plank : {front, back})
                if (GameObject* nail = plank ? lock_placers::ChildOf(&plank->transform(), i) : nullptr)
                    platform::Tween::LocalMoveTo(nail->transform(), target, 1.5f);
        }
        // The pair is passed by value, so each coroutine keeps its own planks when the next turn
        // of the loop overwrites the fields.
        StartCoroutine(EnablePlankGravity(frontPlank, backPlank));
        // Called by its name in text, so renaming the method means changing this string too. The
        // delay equals the length of the nail tween.
        Invoke("DisableNails", 1.5f);
        // The window can be found and opened at once.
        if (plankManager)
            if (auto* box = plankManager->GetComponent<platform::BoxCollider>()) box->SetEnabled(true);
        StartCoroutine(DisablePlank(pair));
    }
}

Routine WindowLocked::EnablePlankGravity(Ref<GameObject> frontP, Ref<GameObject> backP) {
    co_await WaitForSeconds{0.5f};
    if (frontP) lock_placers::AddBody(*frontP);
    if (backP) lock_placers::AddBody(*backP);
}

Routine WindowLocked::DisablePlank(Ref<GameObject> windowPlank) {
    // This leaves the planks 2 s with their bodies before the pair goes off.
    co_await WaitForSeconds{2.5f};
    if (windowPlank) windowPlank->SetActive(false);
}

void WindowLocked::DisableNails() {
    for (const Ref<GameObject>& plank : {frontPlank, backPlank}) {
        if (!plank) continue;
        for (std::size_t i = 0; i < 2; ++i)
            if (GameObject* nail = lock_placers::ChildOf(&plank->transform(), i)) nail->SetActive(false);
    }
}

}  // namespace Pranklore_5
