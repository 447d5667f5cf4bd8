#include "player/pupil/PlayerCheck.h"

#include <cstdio>
#include <string>

#include "game_core/level/HubParts.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(PlayerCheck)

namespace {

std::string Describe(const Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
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
    // The time it stops is noted with the HUD's panels', so that the stock tray beneath it,
    // closing first, leaves time stopped under it rather than setting it going.
    timeHeld_.StopTimeFor(TutorialPanel.get());
    // The level stands still under the panel, as under the HUD's panels that stop time: its
    // buttons, tray and sticks are not to be had meanwhile.
    if (HUD* hud = level_hub::Hud()) controls_.PutAway(*hud, *this, TutorialPanel.get());
    if (TutorialPanel) TutorialPanel->SetActive(true);
}

void PlayerCheck::HideTutorialPanel() {
    Time::SetTimeScale(1);
    timeHeld_.Drop();
    controls_.GiveBack();
    if (TutorialPanel) TutorialPanel->SetActive(false);
}

void PlayerCheck::HideTutorialExit() { HideTutorialPanel(); }
