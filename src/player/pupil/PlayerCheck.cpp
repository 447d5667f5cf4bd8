#include "player/pupil/PlayerCheck.h"

#include <cstdio>
#include <string>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/physics/Collider.h"

PL_REGISTER(PlayerCheck)

namespace {

std::string Describe(const Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

HUD* LevelHud() {
    GameManager* hub = GameManager::Instance.get();
    return hub ? hub->mhud.get() : nullptr;
}

bool ShownSelf(const GameObject* o) { return o && o->activeSelf(); }

void ShowIf(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void PlayerCheck::Start() {
    if (hideBtn) hideBtn->SetActive(false);
}

void PlayerCheck::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::HIDE_COl)) return;
    if (hideBtn) hideBtn->SetActive(true);
    if (hidePos) platform::Log::Debug("Hiding position is " + Describe(hidePos->position()));
}

void PlayerCheck::OnTriggerExit(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::HIDE_COl)) return;
    if (hideBtn) hideBtn->SetActive(false);
}

void PlayerCheck::ShowTutorialPanel() {
    Time::SetTimeScale(0);
    // The level stands still under the panel: its buttons and sticks go out of reach with it, as
    // under the other panels that stop time, and come back as they were when it closes. A second
    // press while it shows keeps the first account.
    if (HUD* hud = LevelHud(); hud && !putAway_) {
        putAway_ = true;
        hudItemsShown_ = ShownSelf(hud->HUDITems.get());
        energyShown_ = ShownSelf(hud->energyPanel.get());
        stickShown_ = hud->joystickControl && hud->joystickControl->gameObject().activeSelf();
        padShown_ = hud->touchControls && hud->touchControls->gameObject().activeSelf();
        hud->ToggleHudItems(false);
        hud->Toggle_MovementControls(false);
    }
    if (TutorialPanel) TutorialPanel->SetActive(true);
}

void PlayerCheck::HideTutorialPanel() {
    Time::SetTimeScale(1);
    if (TutorialPanel) TutorialPanel->SetActive(false);
    if (!putAway_) return;
    putAway_ = false;
    HUD* hud = LevelHud();
    if (!hud) return;
    ShowIf(hud->HUDITems.get(), hudItemsShown_);
    ShowIf(hud->energyPanel.get(), energyShown_);
    if (hud->joystickControl) hud->joystickControl->gameObject().SetActive(stickShown_);
    if (hud->touchControls) hud->touchControls->gameObject().SetActive(padShown_);
}

void PlayerCheck::HideTutorialExit() { HideTutorialPanel(); }
