/*
 * Plays the teacher's reaction in two stages. OnTriggerEnter stores who entered and calls
 * ReactToTheDye, which HoldStart may put off. Once free to go on, that method stops her routine,
 * raises the event and starts the coroutine that sends her running and then switches to the
 * cinematic.
 */
#include "level_content/reactions/ChangeHairColorClass.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "level_content/reactions/ReactionSupport.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "teacher/animation/EnemyAnimationController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"

PL_REGISTER(ChangeHairColorClass)

void ChangeHairColorClass::Awake() {
    if (GameObject* hud = world().FindWithTag(Constant::TAG::HUD)) mHud = hud->GetComponent<HUD>();
}

void ChangeHairColorClass::OnTriggerEnter(platform::Collider& other) {
    if (!reaction_support::IsTeacher(other) || !reaction_support::FirstBottleMixed(world())) return;
    // Kept in a field because HoldStart is given only the method's name, so a postponed
    // ReactToTheDye has no argument to find her by.
    showered_ = &other.gameObject();
    ReactToTheDye();
}

void ChangeHairColorClass::ReactToTheDye() {
    GameObject* teacher = showered_.get();
    if (!teacher) return;
    WayPointMovement* navigator = teacher->GetComponentInParent<WayPointMovement>();
    // The hub's navigator stands in when neither she nor her parents carry one.
    if (!navigator)
        if (GameManager* hub = GameManager::Instance.get()) navigator = hub->wayPointMovement.get();
    // Stepped under it as she runs at him, or as she holds him caught, her reaction waits for
    // her: it would send her running off in her catch pose, or from a chase that runs on.
    if (navigator && navigator->HoldStart(*this, "ReactToTheDye")) return;
    if (navigator) {
        // The routine stops before the coroutine gives her agent a destination of its own, so the
        // two do not compete for it.
        navigator->Deactivate();
        navigator->SetEnabled(false);
    }
    reaction_support::Raise(ChangeColor);
    if (vexaDialogue) vexaDialogue->Play();
    StartCoroutine(Disable2ndaryCamForTime(teacher));
}

Routine ChangeHairColorClass::Disable2ndaryCamForTime(Ref<GameObject> teacher) {
    if (target) target->SetActive(true);
    auto* controller = teacher ? teacher->GetComponentInParent<NeighbourController>() : nullptr;
    if (controller && controller->secondaryCamera) controller->secondaryCamera->SetActive(false);
    co_await WaitForSeconds{2};
    // She may be gone after the 2 s wait, so the Ref is tested again and the controller looked up
    // afresh instead of reusing the earlier pointer.
    if (!teacher) co_return;
    controller = teacher->GetComponentInParent<NeighbourController>();
    WayPointMovement* navigator = controller ? controller->wayPointMovement.get() : nullptr;
    if (navigator && navigator->SecondaryCamera) {
        Transform& rig = navigator->SecondaryCamera->transform();
        rig.SetLocalEulerAngles({8.84f, 180, 0});
        rig.SetLocalPosition({0, -0.39f, -0.58f});
    }
    if (platform::Camera* camera = reaction_support::PictureInPictureCamera(navigator)) camera->farClipPlane = 25;
    if (controller && controller->NavAgent && target) {
        controller->NavAgent->SetDestination(target->transform().position());
        controller->NavAgent->speed = 5;
    }
    if (controller && controller->animationController) controller->animationController->OnAlert();
    // The cinematic starts 3.5 s into the coroutine: 2 s before she is sent running, then 1.5 s on
    // the way.
    co_await WaitForSeconds{1.5f};
    if (navigator) navigator->ActionForFullScreenCinematics(true);
    if (camForHairChangeView) camForHairChangeView->SetActive(true);
}
