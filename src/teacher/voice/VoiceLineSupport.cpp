/*
 * Finds the teacher's lip sync by tag and dips the ambience around a voice line.
 */
#include "teacher/voice/VoiceLineSupport.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/HubParts.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/animation/LipSync.h"

namespace teacher_voice {

platform::LipSync* TeacherLipSync() {
    GameObject* teacher = platform::World::Current().FindWithTag(Constant::TAG::ENEMY);
    return teacher ? teacher->GetComponent<platform::LipSync>() : nullptr;
}

void LowerAmbienceFor(platform::Behaviour& owner, const AudioClip& clip) {
    HUD* hud = level_hub::Hud();
    if (!hud) return;
    // Both routines start now; the second receives the clip's length as its delay, so a 4-second
    // line gets a 4-second dip.
    owner.StartCoroutine(hud->LowerTheBgSound());
    owner.StartCoroutine(hud->EnhanceBgSound(platform::ClipLength(clip)));
}

}  // namespace teacher_voice
