/*
 * Plays the caught scene as a coroutine started on enable. The controls go off first, then the
 * local role picks the branch: both role branches find the avatars by tag, stage the attack, wait,
 * show their result screen and end by switching the follow camera on. Each client stages the scene
 * on its own copies of the avatars, so nothing here waits for the other side.
 */
#include "multiplayer/CinematicLevelEnd.h"

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "multiplayer/AnimController.h"
#include "multiplayer/CameraFollowExampleMultiplayer.h"
#include "multiplayer/CommonMethods.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/InteractionWithViewMultiplayer.h"
#include "multiplayer/MatchScreenSupport.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/net/NetworkTransformView.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"

PL_REGISTER(CinematicLevelEnd)

namespace {

// Does nothing for a null avatar or one without an AnimController. On a copy the other client
// owns, setAnim changes only the local animator and sends no call.
void CinematicAttack(GameObject* avatar) {
    if (auto* anim = avatar ? avatar->GetComponentInChildren<AnimController>(true) : nullptr)
        anim->setAnim(AnimController::AnimState::ATTACK);
}

// Switches the renderers under PlayerMesh rather than the avatar object, so the avatar stays
// active while its body is hidden. A missing avatar, adapter or mesh is skipped.
void CinematicShowBody(GameObject* avatar, bool on) {
    ControlsAdapter* adapter = avatar ? avatar->GetComponentInChildren<ControlsAdapter>(true) : nullptr;
    if (!adapter || !adapter->PlayerMesh) return;
    for (auto* body : adapter->PlayerMesh->GetComponentsInChildren<platform::SkinnedMeshRenderer>(true))
        body->SetEnabled(on);
}

// A point one unit above the avatar's position, for a camera to aim at. The avatar must not be
// null; callers test it first.
Vector3 CinematicRaised(GameObject* avatar) { return avatar->transform().position() + Vector3{0, 1, 0}; }

}  // namespace

void CinematicLevelEnd::OnEnable() { StartCoroutine(CaughtScene()); }

void CinematicLevelEnd::ShowFollowCamera(bool on) {
    if (myCam) myCam->gameObject().SetActive(on);
}

Routine CinematicLevelEnd::CaughtScene() {
    using Role = CentralVariables::MP_MODE;
    if (mMultiplayerUIController) mMultiplayerUIController->DisableControls();
    const Role role = CentralVariables::GAME_MODE;
    if (role == Role::Theif) {
        co_await ThiefCaught();
    } else if (role == Role::Neighbor) {
        co_await TeacherCaught();
    } else {
        // With neither role set there is no scene to play, only the wait and the camera's return.
        co_await WaitForSeconds{3.0f};
        ShowFollowCamera(true);
    }
}

Routine CinematicLevelEnd::ThiefCaught() {
    platform::World& w = world();
    // These bare pointers are used only before the first wait; after it the avatars are not
    // touched again.
    GameObject* thief = w.FindWithTag(Constant::TAG::PLAYER);
    GameObject* teacher = w.FindWithTag(Constant::TAG::ENEMY);
    if (auto* scanner = thief ? thief->GetComponentInChildren<InteractionWithViewMultiplayer>(true) : nullptr)
        scanner->Toggle_CheckingWith_View(false);
    // The follow camera goes off before the intruder camera comes on, so the two do not render
    // together.
    ShowFollowCamera(false);
    if (myCam)
        if (auto* animator = myCam->GetComponent<platform::Animator>()) animator->speed = 0;
    GameObject* intruderCamera = w.FindWithTag(Constant::TAG::INTRUDER_CAMERA);
    if (intruderCamera)
        if (auto* camera = intruderCamera->GetComponent<platform::Camera>()) camera->SetEnabled(true);
    if (teacher && thief) {
        // She turns about the vertical only, to face the thief.
        Vector3 target = thief->transform().position();
        target.y = teacher->transform().position().y;
        teacher->transform().LookAt(target);
    }
    if (intruderCamera && teacher) intruderCamera->transform().LookAt(CinematicRaised(teacher));
    CinematicAttack(teacher);
    // Holds the fail screen back so that the attack is seen first.
    co_await WaitForSeconds{2.5f};
    if (MultiplayerUIController* ui = mMultiplayerUIController.get()) {
        ShowIfPresent(ui->LevelFailScreen, true);
        // The winner passed is the neighbour while the local role is the thief, so the losing line
        // is picked.
        matchscreens::SetText(ui->LoseText, CommonMethods::GetResultStringForStatus(CentralVariables::MP_MODE::Neighbor,
                                                                                  CentralVariables::Mission_State::Caught));
    }
    co_await WaitForSeconds{3.0f};
    ShowFollowCamera(true);
}

Routine CinematicLevelEnd::TeacherCaught() {
    platform::World& w = world();
    // Held as a Ref, unlike the teacher, because the thief is used again after a wait.
    Ref<GameObject> thief = w.FindWithTag(Constant::TAG::PLAYER);
    GameObject* teacher = w.FindWithTag(Constant::TAG::ENEMY);
    if (myCam)
        if (auto* animator = myCam->GetComponent<platform::Animator>()) animator->speed = 0;
    // Her body must be visible before the attack starts, or there would be nothing to see.
    CinematicShowBody(teacher, true);
    if (thief) {
        // The camera is aimed only once, so position updates from the network are stopped first;
        // otherwise the thief could move out of the shot.
        if (auto* sync = thief->GetComponentInChildren<platform::net::NetworkTransformView>(true)) sync->SetEnabled(false);
        if (myCam) myCam->transform().LookAt(CinematicRaised(thief.get()));
    }
    CinematicAttack(teacher);
    co_await WaitForSeconds{0.8f};
    // The thief vanishes 0.8 s into the attack, and the win screen follows at 2.3 s.
    CinematicShowBody(thief.get(), false);
    co_await WaitForSeconds{1.5f};
    if (MultiplayerUIController* ui = mMultiplayerUIController.get()) {
        ShowIfPresent(ui->LevelWinScreen, true);
        // The arguments are the same as in ThiefCaught, but here the local role is the winner, so
        // the winning line is picked.
        matchscreens::SetText(ui->WinText, CommonMethods::GetResultStringForStatus(CentralVariables::MP_MODE::Neighbor,
                                                                                 CentralVariables::Mission_State::Caught));
    }
    co_await WaitForSeconds{3.0f};
    ShowFollowCamera(true);
}
