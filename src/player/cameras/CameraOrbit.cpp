/*
 * Orbits a target by mouse drag, or swings behind it while the movement axes are in use, with the
 * wheel setting the distance. LateUpdate turns input into angles and a smoothed distance, then
 * places the camera from both; nothing happens without a target.
 */
#include "player/cameras/CameraOrbit.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

PL_REGISTER(CameraOrbit)

void CameraOrbit::Start() {
    const Vector3 e = transform().eulerAngles();
    xDeg = e.y;
    yDeg = e.x;
    currentDistance = desiredDistance = correctedDistance = distance;
}

// Takes off one full turn at most before clamping: 370 becomes 10, and -370 becomes -10.
float CameraOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Mathf::Clamp(angle, min, max);
}

void CameraOrbit::LateUpdate() {
    if (!target) return;
    using platform::Input;
    if (Input::GetMouseButton(0)) {
        // Leaves the whole update, so the camera holds still while the button is down over the
        // interface.
        if (platform::EventSystem::current().IsPointerOverGameObject()) return;
        xDeg += Input::GetAxis("Mouse X") * xSpeed * 0.02f;
        yDeg -= Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
    } else if (Input::GetAxis("Vertical") != 0 || Input::GetAxis("Horizontal") != 0) {
        xDeg = Mathf::LerpAngle(transform().eulerAngles().y, target->eulerAngles().y,
                                rotationDampening * Time::deltaTime());
    }
    yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    const Quaternion rotation = Quat::Euler(yDeg, xDeg, 0);

    const float dt = Time::deltaTime();
    // Scaling by the distance makes zoom steps smaller close up and larger far away.
    desiredDistance -= Input::GetAxis("Mouse ScrollWheel") * dt * static_cast<float>(zoomRate) *
                       std::fabs(desiredDistance);
    desiredDistance = Mathf::Clamp(desiredDistance, minDistance, maxDistance);
    correctedDistance = desiredDistance;
    currentDistance = Mathf::Clamp(Mathf::Lerp(currentDistance, correctedDistance, dt * zoomDampening), minDistance,
                                   maxDistance);

    transform().SetRotation(rotation);
    // Steps back along the view direction, then raises the camera by targetHeight in world space.
    transform().SetPosition(target->position() - rotation * Vec3::forward * currentDistance +
                            Vec3::up * targetHeight);
}
