/*
 * Turns the player's entry into a level win and, if a flash camera is set, queues its switch-on.
 */
#include "game_core/triggers/CheckPoint.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "game_core/triggers/LevelTriggerSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"

PL_REGISTER(CheckPoint)

void CheckPoint::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER)) return;
    // With the box off, walking in again does not show the win a second time.
    if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
    if (flashCam) Invoke("EnableCam", 1.0f);
    if (HUD* hud = level_triggers::TaggedHud(*this)) hud->ShowLevelWin();
}

void CheckPoint::EnableCam() {
    if (flashCam) flashCam->SetActive(true);
}
