/*
 * Polls the mouse each frame and casts a ray from the main camera through the pointer to learn
 * whether this object was hit.
 */
#include "level_content/devtest/MagicObjectScript.h"

#include "game_core/state/Logger.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

PL_REGISTER(MagicObjectScript)

void MagicObjectScript::Update() {
    if (!platform::Input::GetMouseButtonDown(0)) return;
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    platform::RaycastHit hit;
    // The hit must belong to this very object, so clicks landing on another object's collider are
    // ignored.
    if (platform::Physics::Raycast(camera->ScreenPointToRay(platform::Input::mousePosition()), hit) && hit.collider &&
        &hit.collider->gameObject() == &gameObject())
        Logger::Log("Magic Object has been clicked");
}
