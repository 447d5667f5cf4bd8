/*
 * Toggles two lights and tilts their switch panel each time LightOnOff is called, with isOn as the
 * one shared state.
 */
#include "player/legacy/LightOnOFF.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(LightOnOFF)

void LightOnOFF::Start() {
    GameObject* hud = world().FindWithTag(Constant::TAG::HUD);
    mHud = hud ? hud->GetComponent<HUD>() : nullptr;
}

void LightOnOFF::LightOnOff() {
    // Flipped first, so the lines below read the new state: on gives -38 degrees about x, off
    // gives 30.
    isOn = !isOn;
    if (pointLight) pointLight->SetActive(isOn);
    if (pointLight2) pointLight2->SetActive(isOn);
    if (panel) platform::Tween::LocalRotateTo(panel->transform(), isOn ? Vector3{-38, 0, 0} : Vector3{30, 0, 0}, 1.0f);
}
