/*
 * Polls the card from a coroutine begun in `Start` and enables the box collider while `cardValue`
 * is set.
 */
#include "player/legacydoors/DoorState.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"
#include "player/legacy/CardState.h"

PL_REGISTER(DoorState)

void DoorState::Start() { StartCoroutine(CheckCardState()); }

Routine DoorState::CheckCardState() {
    for (;;) {
        co_await WaitForSeconds{0.02f};
        const CardState* card = doorCard ? doorCard->GetComponent<CardState>() : nullptr;
        // The loop doesn't end here, so the collider is enabled again at each later pass.
        if (card && card->cardValue)
            if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(true);
    }
}
