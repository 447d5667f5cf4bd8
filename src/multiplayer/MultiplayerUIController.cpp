#include "multiplayer/MultiplayerUIController.h"

#include "game_core/state/CentralVariables.h"
#include "game_core/state/ObjectSwitch.h"
#include "multiplayer/AnimController.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "teacher/animation/AnimationEvents.h"

PL_REGISTER(MultiplayerUIController)

namespace {
/// Shows or hides the body of the avatar tagged `tag`: the skinned renderers under its mesh.
void ShowAvatarBody(const std::string& tag, bool on) {
    GameObject* avatar = platform::World::Current().FindWithTag(tag);
    ControlsAdapter* adapter = avatar ? avatar->GetComponentInChildren<ControlsAdapter>(true) : nullptr;
    if (!adapter || !adapter->PlayerMesh) return;
    for (auto* body : adapter->PlayerMesh->GetComponentsInChildren<platform::SkinnedMeshRenderer>(true))
        body->SetEnabled(on);
}
/// The teacher avatar's failed-catch camera off, through the events on her animator's object.
void CloseTeacherFailCamera() {
    GameObject* teacher = platform::World::Current().FindWithTag("Enemy");
    auto* animator = teacher ? teacher->GetComponentInChildren<platform::Animator>(true) : nullptr;
    if (auto* events = animator ? animator->GetComponent<AnimationEvents>() : nullptr) events->DisableCameraFail();
}
}  // namespace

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

// --- the rematch --------------------------------------------------------------------------------

void MultiplayerUIController::ShowReplayConfirmationPopup() { ShowIfPresent(ReplayConfirmationPopup, true); }

void MultiplayerUIController::ShowResponsePopup() { ShowIfPresent(ResponsePopup, true); }

void MultiplayerUIController::RematchAccepted() {
    ShowIfPresent(ReplayConfirmationPopup, false);
    ShowIfPresent(LevelWinScreen, false);
    ShowIfPresent(LevelFailScreen, false);
    ShowIfPresent(LevelDrawScreen, false);
    using Mode = CentralVariables::MP_MODE;
    if (!CentralVariables::isLocalMultiplayer && CentralVariables::GAME_MODE != Mode::None) {
        // The caught scene showed the opponent's body and hid the own one's view of it: back
        // to the match's looks, each player seeing only the other's body.
        const bool teacher = CentralVariables::GAME_MODE == Mode::Neighbor;
        ShowAvatarBody(teacher ? "Player" : "Enemy", true);
        ShowAvatarBody(teacher ? "Enemy" : "Player", false);
        if (!teacher)
            if (GameObject* caughtView = world().FindWithTag("IntruderCamera"))
                if (auto* camera = caughtView->GetComponent<platform::Camera>()) camera->SetEnabled(false);
        CloseTeacherFailCamera();
    }
    if (GameObject* thief = world().FindWithTag("Player"))
        if (auto* animation = thief->GetComponentInChildren<AnimController>(true))
            animation->setAnim(AnimController::AnimState::IDLE);
}
