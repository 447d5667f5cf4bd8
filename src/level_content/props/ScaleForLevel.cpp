/*
 * Applies another pose at start if level and episode both match; otherwise the authored pose
 * stays.
 */
#include "level_content/props/ScaleForLevel.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(ScaleForLevel)

void ScaleForLevel::Start() {
    if (Constant::CurrLevel != levelNum || Constant::currentEpisode != episodeNum) return;
    transform().SetLocalPosition(updatedPos);
    // This angle is in world space, unlike the position and scale around it.
    transform().SetEulerAngles(updatedAngle);
    transform().SetLocalScale(updatedScale);
}
