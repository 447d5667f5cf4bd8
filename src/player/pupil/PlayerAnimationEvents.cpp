/*
 * Switches on the gift box's mesh renderer when called, and does nothing without a box or
 * renderer.
 */
#include "player/pupil/PlayerAnimationEvents.h"

#include "platform/core/Register.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

PL_REGISTER(PlayerAnimationEvents)

void PlayerAnimationEvents::EnableGiftBox() {
    if (!GiftBox) return;
    if (auto* renderer = GiftBox->GetComponent<platform::MeshRenderer>()) renderer->SetEnabled(true);
}
