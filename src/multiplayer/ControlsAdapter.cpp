/*
 * Connects an avatar to the scene's touch controls. For the local player, Start gathers the stick,
 * look pad, camera and movement controller, and hands this adapter to the HUD, the game manager,
 * the match screens and the match manager. From then on Update feeds the stick to the controller
 * and the look pad to the camera. Sitting, the trap stun and the match's freeze are flags that
 * hold back parts of that input. Door use travels between the two copies of an avatar as a remote
 * call.
 */
#include "multiplayer/ControlsAdapter.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/PositionSetter.h"
#include "game_core/state/CentralVariables.h"
#include "multiplayer/AnimController.h"
#include "multiplayer/CameraFollowExampleMultiplayer.h"
#include "multiplayer/CommonMethods.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/net/NetworkView.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/doors/DoorManual.h"

PL_REGISTER(ControlsAdapter)

namespace {
// Changes the controller's flag and the camera's "Sprint" together; with only the flag cleared,
// the camera would keep its sprint motion after the run.
void ControlsAdapterSetSprint(const Ref<Controller3DExampleMultiplayer>& player, bool on) {
    if (!player) return;
    player->isSprint = on;
    if (player->cameraAnimator) player->cameraAnimator->SetBool("Sprint", on);
}
}  // namespace

bool ControlsAdapter::IsLocalPlayer() {
    // The thief of a bot match is created without the network, so ownership is not asked there.
    if (CentralVariables::isLocalMultiplayer) return true;
    platform::net::NetworkView* view = mPhotnoView ? mPhotnoView.get() : networkView();
    return view && view->IsMine();
}

void ControlsAdapter::Start() {
    mPhotnoView = networkView();
    if (!mAnimController) mAnimController = GetComponent<AnimController>();
    // The other client's copy stops here with its view and animation driver set. `started_` stays
    // false, so Update does not drive it, while interactWithDoor still works.
    if (!IsLocalPlayer()) return;
    started_ = true;
    platform::World& w = world();
    MovementJoystick = w.FindObjectOfType<platform::Joystick>();
    // Both avatars carry a movement controller: this avatar's own is the one to drive.
    player = GetComponent<Controller3DExampleMultiplayer>();
    if (!player) player = w.FindObjectOfType<Controller3DExampleMultiplayer>();
    myCam = w.FindObjectOfType<CameraFollowExampleMultiplayer>();
    if (auto* follower = w.FindObjectOfType<PositionSetter>()) follower->target = &gameObject();
    if (player) {
        player->SetCamera(myCam ? &myCam->gameObject() : nullptr);
        if (GameObject* head = w.Find("TargetForHead")) player->target = &head->transform();
        else platform::Log::Warning("ControlsAdapter: the scene holds no \"TargetForHead\"");
    }
    RotateJoystick = w.FindObjectOfType<platform::TouchPad>();
    if (RotateJoystick) {
        // Nothing here removes these listeners from the pad, so each tests its Ref before touching
        // the adapter.
        RotateJoystick->onFingerDown.AddListener([self = Ref<ControlsAdapter>(this)] {
            if (self) self->isFingerDown = true;
        });
        RotateJoystick->onFingerUp.AddListener([self = Ref<ControlsAdapter>(this)] {
            if (self) self->isFingerDown = false;
        });
    }
    if (HUD* hud = w.FindObjectOfType<HUD>()) hud->multiplayerControlAdapter = this;
    if (GameManager* hub = GameManager::Instance.get()) hub->multiplayerControlerAdpter = this;
    if (auto* screens = w.FindObjectOfType<MultiplayerUIController>()) screens->mControlAdapter = this;
    if (GameManagerMultiplayer* match = GameManagerMultiplayer::Instance.get()) match->mControlsAdapter = this;
    DisableMesh();
}

void ControlsAdapter::Update() {
    if (!started_ || !player || DisablePlayerControls) return;
    // A seated avatar gets no movement step, so it neither falls nor turns, but the look pad still
    // moves the camera.
    if (!isAlreadySit)
        player->Movement(MovementJoystick ? MovementJoystick->Horizontal() : 0.0f,
                         MovementJoystick ? MovementJoystick->Vertical() : 0.0f);
    if (isFingerDown && RotateJoystick && myCam) myCam->rotate(RotateJoystick->Horizontal(), RotateJoystick->Vertical());
}

void ControlsAdapter::interactWithDoorLocal(std::string pTarget) {
    platform::net::NetworkView* view = mPhotnoView ? mPhotnoView.get() : networkView();
    CommonMethods::Log("interactWithDoorLocal ___  " + std::to_string(view ? view->viewID : 0) + " __ " +
                       gameObject().name());
    CommonMethods::Log("RPC Call Sent");
    // The call lands in interactWithDoor on this avatar's copy, which looks the door up by name,
    // so a door needs the same name in both scenes.
    CommonMethods::Call_RPC(view, "interactWithDoor", platform::net::RpcTarget::Others, {pTarget});
}

void ControlsAdapter::interactWithDoor(std::string pTarget) {
    platform::net::NetworkView* view = mPhotnoView ? mPhotnoView.get() : networkView();
    CommonMethods::Log("interactWithDoor ___  " + std::to_string(view ? view->viewID : 0) + " __ " + pTarget);
    // Only the copy of the other client's avatar answers the relay.
    if (!view || view->IsMine()) return;
    // The name comes from the other client: only a door of this scene is worked, anything else is ignored.
    GameObject* target = world().Find(pTarget);
    if (auto* door = target ? target->GetComponent<DoorManual>() : nullptr) door->InterActDoorRemoteCall();
}

void ControlsAdapter::SprintStart() {
    if (isIntrap) return;
    ControlsAdapterSetSprint(player, true);
}

// Asks for no stun check, as PlayerStuckInTrap and the match's ToggleControlsObject must be able
// to end a sprint at any time.
void ControlsAdapter::SprintEnd() { ControlsAdapterSetSprint(player, false); }

void ControlsAdapter::MoveCamera(float dy) {
    if (!myCam) return;
    Transform& cam = myCam->transform();
    cam.SetPosition(cam.position() + Vector3{0, dy, 0});
}

void ControlsAdapter::OnSitPressed() {
    if (mAnimController) mAnimController->setAnim(AnimController::AnimState::SIT);
    // The camera shift is relative: a second press without this check would lower it by 1.4 in
    // all, and standing gives back only 0.7.
    if (isAlreadySit) return;
    MoveCamera(-0.7f);
    isAlreadySit = true;
}

void ControlsAdapter::OnStandPressed() {
    if (isAlreadySit) {
        MoveCamera(0.7f);
        isAlreadySit = false;
    }
    // The driver keeps the sitting state over an idle request, until the next movement asks.
    if (mAnimController) mAnimController->setAnim(AnimController::AnimState::IDLE);
}

void ControlsAdapter::PlayerStuckInTrap() {
    // Drops the end already scheduled, so the stun runs from the last trap: hit at 0 s and again
    // at 3 s, it ends at 8 s, not 5 s.
    CancelInvoke("EndTrapStun");
    SprintEnd();
    if (player) player->OnTrapCollide();
    isIntrap = true;
    if (myCam) myCam->SetMotionBlur(true);
    Invoke("EndTrapStun", 5);
}

// Gives back the speed but not a sprint the trap broke off; that needs a new SprintStart.
void ControlsAdapter::EndTrapStun() {
    if (myCam) myCam->SetMotionBlur(false);
    isIntrap = false;
    if (player) player->DefaultControls();
}

void ControlsAdapter::DisableMesh() {
    if (!PlayerMesh) return;
    // Looks at the children only. A rematch keeps the avatar, and launchControls hides them again
    // there.
    for (Transform* child : PlayerMesh->transform().children())
        if (auto* skin = child->GetComponent<platform::SkinnedMeshRenderer>()) skin->SetEnabled(false);
}
