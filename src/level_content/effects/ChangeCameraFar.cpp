/*
 * Looks up a camera object by name on enabling and overwrites its far plane.
 */
#include "level_content/effects/ChangeCameraFar.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/Camera.h"

PL_REGISTER(ChangeCameraFar)

void ChangeCameraFar::OnEnable() {
    // An empty name skips the search; an unknown name changes nothing.
    GameObject* found = cameraNameForChangeFar.empty() ? nullptr : world().Find(cameraNameForChangeFar);
    auto* camera = found ? found->GetComponent<platform::Camera>() : nullptr;
    if (camera) camera->farClipPlane = static_cast<float>(newFar);
}
