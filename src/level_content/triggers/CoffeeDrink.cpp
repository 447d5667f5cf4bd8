/*
 * Turns a mouse press into a win: Update casts a ray from the pupil's camera, or the main camera
 * if that one is absent, and OnPress runs only when the first collider hit belongs to this object.
 * OnPress checks reach and running time before it freezes the game and shows the win screen.
 */
#include "level_content/triggers/CoffeeDrink.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "game_core/triggers/LevelTriggerSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

PL_REGISTER(CoffeeDrink)

void CoffeeDrink::Update() {
    if (!platform::Input::GetMouseButtonDown(0)) return;
    // The press is seen through the pupil's own camera, the view the player taps on.
    GameObject* eye = world().FindWithTag(Constant::TAG::PLAYER_CAM);
    platform::Camera* camera = eye ? eye->GetComponent<platform::Camera>() : nullptr;
    if (!camera) camera = platform::Camera::main();
    if (!camera) return;
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(camera->ScreenPointToRay(platform::Input::mousePosition()), hit)) return;
    if (hit.collider && &hit.collider->gameObject() == &gameObject()) OnPress();
}

void CoffeeDrink::OnPress() {
    GameObject* player = world().FindWithTag(Constant::TAG::PLAYER);
    // A time scale of 0 refuses the tap, so the freeze below also stops a second tap from winning
    // again.
    if (!player || platform::Time::timeScale() <= 0) return;
    if (platform::Distance(transform().position(), player->transform().position()) > kReach) return;
    transform().Translate(-transform().forward(), platform::Space::Self);
    platform::Time::SetTimeScale(0);
    if (HUD* hud = level_triggers::TaggedHud(*this)) hud->ShowLevelWin();
}
