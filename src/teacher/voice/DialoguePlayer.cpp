/*
 * Sends one clip to the teacher's lip sync on each enable, and stays silent when no teacher or lip
 * sync is found.
 */
#include "teacher/voice/DialoguePlayer.h"

#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Register.h"
#include "teacher/chase/NeighbourController.h"

PL_REGISTER(DialoguePlayer)

void DialoguePlayer::OnEnable() {
    GameManager* hub = GameManager::Instance.get();
    NeighbourController* teacher = hub ? hub->neighbourController.get() : nullptr;
    // The scene search runs only when the hub is absent or holds no teacher.
    if (!teacher) teacher = world().FindObjectOfType<NeighbourController>();
    if (teacher && teacher->lipSyncReference) teacher->lipSyncReference->Play(dialogueToPlay);
}
