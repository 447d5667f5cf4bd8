/*
 * Stands in for the small camera object while enabled: it copies that camera's pose once, then a
 * coroutine rechecks the field of view every 0.1 s, until disabling stops it and shows the small
 * camera again.
 */
#include "player/cameras/FullScreenCameraActions.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/Camera.h"

PL_REGISTER(FullScreenCameraActions)

namespace {

// The hub's HUD comes first; the scene search is the fallback when the hub or its reference is
// missing.
HUD* TheHud() {
    if (GameManager* hub = GameManager::Instance.get())
        if (HUD* hud = hub->mhud.get()) return hud;
    return platform::FindObjectOfType<HUD>();
}

}  // namespace

void FullScreenCameraActions::OnEnable() {
    if (smallCamera) {
        transform().SetPositionAndRotation(smallCamera->transform().position(), smallCamera->transform().rotation());
        smallCam = smallCamera->GetComponent<platform::Camera>();
    }
    cam = GetComponent<platform::Camera>();
    FixFieldOfView();
    routine = StartCoroutine(KeepFieldOfView());
    if (smallCamera) smallCamera->SetActive(false);
    if (HUD* hud = TheHud()) hud->TurnOffSecondarySmallCam();
}

void FullScreenCameraActions::OnDisable() {
    StopCoroutine(routine);
    if (smallCamera) smallCamera->SetActive(true);
}

void FullScreenCameraActions::FixFieldOfView() {
    if (!cam || !smallCam) return;
    // With the default offset of 15, a small camera at 40 degrees gives 55 here.
    const float wanted = smallCam->fieldOfView + vOffset;
    if (cam->fieldOfView != wanted) cam->fieldOfView = wanted;
}

Routine FullScreenCameraActions::KeepFieldOfView() {
    while (true) {
        co_await WaitForSeconds{0.1f};
        FixFieldOfView();
    }
}
