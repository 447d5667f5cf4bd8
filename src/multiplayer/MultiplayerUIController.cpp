#include "multiplayer/MultiplayerUIController.h"

#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(MultiplayerUIController)

void MultiplayerUIController::OnPauseBtnPressed() {
    DisableControls();
    if (PauseScreenMultiplayer) PauseScreenMultiplayer->SetActive(true);
}

void MultiplayerUIController::DisableControls() {
    if (gameManagerMultiplayer) gameManagerMultiplayer->DisableControls();
    if (HUDItems) HUDItems->SetActive(false);
}

void MultiplayerUIController::ChangeCrossHairToHighlightedModeMultiplayer(bool b) {
    if (b == isCrossHairFocused) return;
    isCrossHairFocused = b;
    if (!crosshairImage) return;
    const float s = b ? focusedSize : normalSize;
    crosshairImage->transform().SetLocalScale({s, s, s});
    const Color color = b ? focusedCrosshairColor : normalCrosshairColor;
    crosshairImage->color = color;
    if (crosshairChild1) crosshairChild1->color = color;
    if (crosshairChild2) crosshairChild2->color = color;
}

void MultiplayerUIController::Toggle_Interact_Btn(bool b) {
    if (DoorOpenCloseButton) DoorOpenCloseButton->interactable = b;
}
