/*
 * Reacts to the teacher's entry in two levels. In level 5, once the first bottle is mixed, it
 * raises the shout, switches to the close-up and schedules the win; in level 3 it only schedules
 * the win. The win follows five seconds later through a call by name.
 */
#include "level_content/reactions/AngryAnimation.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "level_content/reactions/ReactionSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"

PL_REGISTER(AngryAnimation)

void AngryAnimation::Awake() {
    if (GameObject* hud = world().FindWithTag(Constant::TAG::HUD)) mHud = hud->GetComponent<HUD>();
}

void AngryAnimation::OnTriggerEnter(platform::Collider& other) {
    if (!reaction_support::IsTeacher(other)) return;
    if (Constant::CurrLevel == 5 && reaction_support::FirstBottleMixed(world())) {
        reaction_support::Raise(shoutAnimation);
        // The collider that entered may belong to a child object, so the controller is searched
        // for up the hierarchy.
        if (auto* teacher = other.GetComponentInParent<NeighbourController>(); teacher && teacher->secondaryCamera)
            teacher->secondaryCamera->SetActive(true);
        if (camToOff) camToOff->SetActive(false);
        if (platform::Camera* camera =
                reaction_support::PictureInPictureCamera(reaction_support::NavigatorOf(other)))
            camera->fieldOfView = 30;
        Invoke("LevelComplete", 5);
    }
    // Level 5 before the first bottle is mixed matches neither branch, so that entry has no
    // effect.
    if (Constant::CurrLevel == 3) Invoke("LevelComplete", 5);
}

void AngryAnimation::LevelComplete() {
    if (mHud) mHud->ShowLevelWin();
}
