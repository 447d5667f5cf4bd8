/*
 * Treats a press as two independent steps: the hint, chosen by a flag, and the teacher, chosen by
 * level.
 */
#include "level_content/pranks/VandalizeFloor.h"

#include "game_core/state/Constant.h"
#include "game_core/level/GameManager.h"
#include "level_content/pranks/PrankPropSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/routine/WayPoint.h"

PL_REGISTER(VandalizeFloor)

void VandalizeFloor::OnInteraction() {
    if (ShouldUpdateHint) {
        prank_props::UpdateLevelHint(gameManager.get());
        // The button is hidden only along with the hint; otherwise it stays for further presses.
        ShowButton(false);
    }
    if (Constant::currentEpisode == 1 && Constant::CurrLevel == 7)
        prank_props::ArmTeacherRoutine(prank_props::FirstTeacher(), true);
}
