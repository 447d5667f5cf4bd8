/*
 * Shows a placed tool when the player interacts. OnInteraction runs the base interaction, may
 * switch off an object above the button, then calls PlaceTool, which in the first level also logs
 * the tutorial's end and turns the view.
 */
#include "player/variants/ToolPlacer.h"

#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(ToolPlacer)

void ToolPlacer::OnInteraction() {
    Interactable::OnInteraction();
    if (dependencyID >= 0 && interactionBtn) {
        // Both levels are tested, because a button near the root has nothing two levels up.
        Transform* parent = interactionBtn->transform().parent();
        Transform* grandParent = parent ? parent->parent() : nullptr;
        if (grandParent) grandParent->gameObject().SetActive(false);
    }
    PlaceTool();
}

void ToolPlacer::PlaceTool() {
    if (Constant::currentEpisode == 1 && Constant::CurrLevel == 1) {
        Constant::LogDesignEvent("PlacerTutorial:End");
        GameManager* hub = GameManager::Instance.get();
        Transform* view = hub && hub->playerCam ? hub->playerCam->transform().parent() : nullptr;
        if (view && mObject) {
            const Vector3 toTool = mObject->transform().position() - view->position();
            // The angles that face the tool get half a turn of yaw: 30 degrees becomes 210.
            const Vector3 lookAt = platform::Quat::EulerAngles(platform::Quat::LookRotation(toTool, platform::Vec3::up));
            platform::Tween::RotateTo(*view, Vector3{lookAt.x, lookAt.y + 180.0f, lookAt.z}, 1.0f);
        }
    }
    if (mObject) mObject->SetActive(true);
}
