/*
 * Looks up the HUD and the teacher's lip sync by tag at start, and shows the level win on that HUD
 * when called.
 */
#include "level_content/pranks/VandalizeReaction.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/animation/LipSync.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "teacher/chase/NeighbourController.h"

PL_REGISTER(VandalizeReaction)

void VandalizeReaction::Start() {
    GameObject* hud = world().FindWithTag(Constant::TAG::HUD);
    // This replaces a HUD set in the data, even with null, so without a tagged HUD the win ends in
    // the error below.
    mHud = hud ? hud->GetComponent<HUD>() : nullptr;
    GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY);
    auto* controller = teacher ? teacher->GetComponent<NeighbourController>() : nullptr;
    lipSyncReference = controller ? controller->lipSyncReference.get() : nullptr;
}

void VandalizeReaction::LevelComplete() {
    if (mHud) mHud->ShowLevelWin();
    else platform::Log::Error("VandalizeReaction on " + transform().Path() + " has no HUD for the win");
}
