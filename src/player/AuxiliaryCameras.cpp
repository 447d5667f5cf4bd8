/*
 * Positions and turns the game's secondary, follow and orbit cameras through six independent
 * behaviours. SecondaryCam and FullScreenCameraActions run coroutines that start on enable and
 * stop on disable, CameraAngleChange reacts to the teacher entering and leaving a trigger, and the
 * others work in the per-frame or fixed-step updates. Several steps depend on order: poses and
 * components are read before an object is switched off or a parent is turned, and positions are
 * settled before the view direction is computed from them.
 */
#include "player/AuxiliaryCameras.h"

#include <cmath>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

PL_REGISTER(SecondaryCam)
PL_REGISTER(FullScreenCameraActions)
PL_REGISTER(CameraAngleChange)
PL_REGISTER(LookToTarget)
PL_REGISTER(CameraMovement)
PL_REGISTER(CameraOrbit)

namespace {

bool OnlinePlay() { return CentralVariables::GAME_TYPE == CentralVariables::gType::multi; }

// Prefers the HUD held by the GameManager and searches the scene only when the manager or its HUD
// is missing; the result can still be null.
HUD* TheHud() {
    if (GameManager* hub = GameManager::Instance.get())
        if (HUD* hud = hub->mhud.get()) return hud;
    return platform::FindObjectOfType<HUD>();
}

}  // namespace

// --- picture-in-picture vantage points ------------------------------------------------------

void SecondaryCam::OnEnable() { routine_ = StartCoroutine(CheckView()); }

// Paired with OnEnable, so switching the object off and on again doesn't leave two polling loops
// running.
void SecondaryCam::OnDisable() { StopCoroutine(routine_); }

Routine SecondaryCam::CheckView() {
    if (OnlinePlay()) co_return;
    while (true) {
        if (!gameObject().activeInHierarchy()) co_return;
        // One draw serves the whole cycle. A blocked first try moves the camera to the drawn point
        // and the second tests the view from there; there is no wait between tries, so all of them
        // fall in the same frame.
        randomIndex = CameraPositions.empty() ? 0 : Random::Range(0, static_cast<int>(CameraPositions.size()));
        for (int attempt = 0; attempt < 30; ++attempt)
            if (TryView()) break;
        co_await WaitForSeconds{1.5f};
    }
}

bool SecondaryCam::TryView() {
    // Missing references report true, which ends the tries at once instead of repeating them 30
    // times.
    if (!cam || !RaycastPos) return true;
    Transform& camera = cam->transform();
    const Vector3 look = RaycastPos->transform().position();
    const Vector3 direction = platform::Normalized(look - transform().position());
    hit = {};
    // No hit on the chosen layers within 5 units counts as a clear view, as does a first hit
    // tagged Enemy. Anything else in the way leads to the hop below.
    if (!platform::Physics::Raycast(camera.position(), direction, hit, 5.0f, layerContainingObjects.value)) return true;
    if (hit.collider && hit.collider->gameObject().CompareTag("Enemy")) return true;
    // With an empty list the index is 0 and fails this test, so the camera keeps its place and
    // only turns to the look point.
    if (randomIndex < static_cast<int>(CameraPositions.size()))
        if (const Ref<GameObject>& point = CameraPositions[static_cast<std::size_t>(randomIndex)])
            camera.SetPosition(point->transform().position());
    camera.LookAt(look);
    return false;
}

// --- full-screen picture-in-picture ----------------------------------------------------------

void FullScreenCameraActions::OnEnable() {
    // The pose and camera component are taken while the small camera is still active; it is
    // switched off further down, after the first field-of-view fix.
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
    // A small camera at 60 degrees with the default offset of 15 gives 75.
    const float wanted = smallCam->fieldOfView + vOffset;
    if (cam->fieldOfView != wanted) cam->fieldOfView = wanted;
}

Routine FullScreenCameraActions::KeepFieldOfView() {
    while (true) {
        // Repeats the fix about ten times a second, so a later change to either camera's field of
        // view or to vOffset is picked up shortly after.
        co_await WaitForSeconds{0.1f};
        FixFieldOfView();
    }
}

// --- rig turns along the teacher's path -------------------------------------------------------

void CameraAngleChange::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag("Enemy")) return;
    // When the search finds no camera, or one without a parent, the rig already held in
    // SecondaryCamera stays in use.
    if (GameObject* camera = world().Find("2ndaryCamera (1)"))
        if (Transform* rig = camera->transform().parent()) SecondaryCamera = &rig->gameObject();
    if (OnlinePlay() || Constant::currentEpisode == 5 || !SecondaryCamera) return;
    Transform& rig = SecondaryCamera->transform();
    rig.SetLocalPosition(Pos);
    platform::Tween::LocalRotateTo(rig, Vector3{0, Angle, 0}, 0.1f).SetEase(platform::Ease::OutExpo);
}

void CameraAngleChange::OnTriggerExit(platform::Collider& other) {
    if (!other.gameObject().CompareTag("Enemy") || !SecondaryCamera) return;
    // Only the position is reset; the yaw set on entry stays until another volume turns the rig.
    SecondaryCamera->transform().SetLocalPosition(Vector3{0.0f});
}

// --- look at a target -------------------------------------------------------------------------

void LookToTarget::Start() {
    if (!shouldAutoDetectTarget) return;
    // A failed search leaves the authored target in place.
    if (GameObject* found = world().Find(targetName)) target = &found->transform();
}

void LookToTarget::Update() {
    if (!target) return;
    transform().LookAt(target->position());
    Transform* pivot = transform().parent();
    if (!isCamPivotOnParent || !pivot) return;
    // Both angles are read before the pivot turns, since turning the parent also turns this child.
    // The pivot then takes the full world yaw and the child keeps just pitch and roll: for a look
    // yaw of 40 the pivot gets 40 and the child's local yaw becomes 0.
    const float yaw = transform().eulerAngles().y;
    const Vector3 local = transform().localEulerAngles();
    pivot->SetEulerAngles(Vector3{0, yaw, 0});
    transform().SetLocalEulerAngles(Vector3{local.x, 0, local.z});
}

// --- third-person follow ----------------------------------------------------------------------

void CameraMovement::Awake() { relCameraPosMag = platform::Magnitude(relCameraPos) - 0.5f; }

void CameraMovement::FixedUpdate() {
    if (!player) return;
    const Vector3 standard = player->position() + relCameraPos;
    const Vector3 high = player->position() + Vec3::up * relCameraPosMag;
    // Tries five points from the standard offset up to overhead and keeps the first clear one.
    // With relCameraPos (0, 3, -4) the length is 5 and relCameraPosMag 4.5, so the middle try is
    // (0, 3.75, -2) from the player. If none is clear, newPos keeps its previous value.
    for (float along : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        if (ViewingPosCheck(platform::Lerp(standard, high, along))) break;
    const float t = smooth * Time::fixedDeltaTime();
    // Moves before turning, so the look rotation is computed from the new position. At the default
    // smooth and a step of 0.02 s, t is 0.03, or 3% of the remaining way.
    transform().SetPosition(platform::Lerp(transform().position(), newPos, t));
    const Quaternion look = Quat::LookRotation(player->position() - transform().position(), Vec3::up);
    transform().SetRotation(Quat::Slerp(transform().rotation(), look, t));
}

bool CameraMovement::ViewingPosCheck(const Vector3& checkPos) {
    platform::RaycastHit seen;
    // Only a hit on something other than the player's own transform blocks the point; hitting
    // nothing within range counts as clear.
    if (platform::Physics::Raycast(checkPos, player->position() - checkPos, seen, relCameraPosMag,
                                   platform::Physics::AllLayers) &&
        seen.transform != player.get())
        return false;
    newPos = checkPos;
    return true;
}

// --- orbit ------------------------------------------------------------------------------------

void CameraOrbit::Start() {
    // Yaw is the turn about y and pitch the turn about x, hence the crossed names. Starting from
    // the current rotation avoids a jump on the first frame.
    const Vector3 e = transform().eulerAngles();
    xDeg = e.y;
    yDeg = e.x;
    currentDistance = desiredDistance = correctedDistance = distance;
}

float CameraOrbit::ClampAngle(float angle, float min, float max) {
    // One fold only: 370 becomes 10, while 800 becomes 440 and is then cut to the maximum.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Mathf::Clamp(angle, min, max);
}

void CameraOrbit::LateUpdate() {
    if (!target) return;
    using platform::Input;
    if (Input::GetMouseButton(0)) {
        // Leaves the whole method, so while the button is held over the interface the camera
        // doesn't turn, zoom or follow its target.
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
    // The step scales with the distance, so zooming is finer close up: wheel 0.1, dt 0.02 and rate
    // 40 move a distance of 10 by 0.8, but a distance of 1 by 0.08.
    desiredDistance -= Input::GetAxis("Mouse ScrollWheel") * dt * static_cast<float>(zoomRate) *
                       std::fabs(desiredDistance);
    desiredDistance = Mathf::Clamp(desiredDistance, minDistance, maxDistance);
    correctedDistance = desiredDistance;
    // Eases towards the wanted distance: with dt 0.02 and damping 5, going from 10 to 9.2 gives
    // 9.92 this frame.
    currentDistance = Mathf::Clamp(Mathf::Lerp(currentDistance, correctedDistance, dt * zoomDampening), minDistance,
                                   maxDistance);

    transform().SetRotation(rotation);
    // Steps back from the target along the view direction and then up by targetHeight, which keeps
    // the point that far above the target in the centre of the view.
    transform().SetPosition(target->position() - rotation * Vec3::forward * currentDistance +
                            Vec3::up * targetHeight);
}
