#include "game_core/tutorials/TutorialCollect.h"

#include "game_core/hints/HintManager.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/Controller3DExample.h"

PL_REGISTER(TutorialCollect)

Controller3DExample* TutorialCollect::PlayerMovement() const {
    GameObject* player = world().FindWithTag(Constant::TAG::PLAYER);
    return player ? player->GetComponent<Controller3DExample>() : nullptr;
}

CameraFollowExample* TutorialCollect::MainCameraLook() const {
    if (Controller3DExample* movement = PlayerMovement(); movement && movement->mainCamera)
        if (auto* look = movement->mainCamera->GetComponent<CameraFollowExample>()) return look;
    return camObj ? camObj->GetComponent<CameraFollowExample>() : nullptr;
}

void TutorialCollect::OnTriggerEnter(platform::Collider& other) {
    if (!IsPlayerCamera(other) || isTriggered) return;
    camObj = &other.gameObject();
    currentRotation = camObj->transform().eulerAngles();
    isTriggered = true;
    if (Controller3DExample* movement = PlayerMovement()) movement->movementSpeed = 0;
    // The look turns the camera's pivot, never the camera on it: turned itself, the camera would
    // stay tilted on its pivot, and the look pad could no longer bring his view to a point.
    Transform* turned = camObj->transform().parent() ? camObj->transform().parent() : &camObj->transform();
    if (mObject) platform::Tween::LookAt(*turned, mObject->transform().position(), 1.0f);
    if (CameraFollowExample* look = MainCameraLook()) look->SetEnabled(false);
    StartCoroutine(OfferButtonAfterTurn());
}

Routine TutorialCollect::OfferButtonAfterTurn() {
    co_await WaitForSeconds{1.0f};
    // Shown even when the camera has left meanwhile: the next exit hides it again.
    if (PreferenceManager::getKeyTutorialValue() != 0) ShowAndBind();
}

void TutorialCollect::OnTriggerExit(platform::Collider& other) {
    if (!IsPlayerCamera(other)) return;
    HideAndUnbind();
    if (isTriggered && !interacted_)
        if (CameraFollowExample* look = MainCameraLook()) look->SetEnabled(true);
}

void TutorialCollect::OnInteraction() {
    interacted_ = true;
    Constant::LogDesignEvent("Tutorial:Step3");
    ShowButton(false);
    if (rotateJoystickTutorial) rotateJoystickTutorial->SetActive(true);
    // The hub's hint panel: the scene has no object of its own for it to be found by.
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->hintManager) hub->hintManager->UpdateHint();
    if (Controller3DExample* movement = PlayerMovement()) movement->movementSpeed = 3;
    if (CameraFollowExample* look = MainCameraLook()) look->SetEnabled(true);
}
