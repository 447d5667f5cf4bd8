/*
 * Starts a coroutine on each enable that waits, then deactivates the text's whole object if the
 * reference still holds.
 */
#include "game_core/triggers/DisableMessage.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Text.h"

PL_REGISTER(DisableMessage)

void DisableMessage::OnEnable() { StartCoroutine(HideMessage()); }

Routine DisableMessage::HideMessage() {
    co_await WaitForSeconds{2.0f};
    if (ToastMessage) ToastMessage->gameObject().SetActive(false);
}
