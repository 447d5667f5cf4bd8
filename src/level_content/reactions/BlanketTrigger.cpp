/*
 * Raises the event when the teacher enters and asks the HUD for the win 5 s later; the win comes
 * whether or not anything listens to the event.
 */
#include "level_content/reactions/BlanketTrigger.h"

#include "game_core/hud/HUD.h"
#include "level_content/reactions/ReactionSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(BlanketTrigger)

void BlanketTrigger::OnTriggerEnter(platform::Collider& other) {
    if (!reaction_support::IsTeacher(other)) return;
    reaction_support::Raise(OnReachedAtRoom);
    Invoke("levelWinSituation", 5);
}

void BlanketTrigger::levelWinSituation() {
    if (mHud) mHud->ShowLevelWin();
}
