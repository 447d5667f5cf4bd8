/*
 * Runs the collect lesson around the inherited tool. While the collect preference reads 0, the
 * player camera's arrival widens the trigger, turns the view to the tool and stops movement. The
 * interaction starts the normal collect flight, and ActionForRotateTutorial follows on a timer to
 * show the look-around screen and resume rotation.
 */
#include "player/variants/ToolCollectionTutorial.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/level/HubParts.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "player/pupil/PlayerController.h"

PL_REGISTER(ToolCollectionTutorial)

void ToolCollectionTutorial::OnTriggerEnter(platform::Collider& other) {
    ToolCollection::OnTriggerEnter(other);
    // The base handling has already run, so outside the lesson the tool still reacts as a plain
    // ToolCollection.
    if (!IsPlayerCamera(other) || PreferenceManager::getCollectTutorial() != 0) return;
    Constant::LogDesignEvent("CollectionTutorial:Start");
    platform::SphereCollider* volume = sphere ? sphere.get() : GetComponent<platform::SphereCollider>();
    if (volume) volume->SetRadius(9);
    else platform::Log::Error("ToolCollectionTutorial on " + transform().Path() + " has no sphere volume to widen");
    // The camera's parent is turned, not the camera itself, and only if the tool has a child to
    // look at.
    Transform* view = other.transform().parent();
    if (view && mObject && mObject->transform().childCount() > 0)
        platform::Tween::LookAt(*view, mObject->transform().GetChild(0)->position(), 1.0f);
    if (PlayerController* player = level_hub::Player()) player->StopPlayerMovement();
}

void ToolCollectionTutorial::OnInteraction() {
    Constant::LogDesignEvent("CollectionTutorial:End");
    ToolCollection::OnInteraction();
    // 1.5 s is the length of the collect flight: 0.5 s of rise plus the 1 s wait before the object
    // is switched off.
    Invoke("ActionForRotateTutorial", 1.5f);
}

void ToolCollectionTutorial::ActionForRotateTutorial() {
    Constant::LogDesignEvent("RotateTutorial:Start");
    if (target) target->SetEnabled(true);
    if (HUD* hud = level_hub::Hud()) hud->ShowRotateTutorialScreen();
    if (PlayerController* player = level_hub::Player()) player->ResumePlayerRotation();
}
