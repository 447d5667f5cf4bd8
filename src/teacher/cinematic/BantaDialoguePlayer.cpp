/*
 * Starts the clip on the lip-sync component at each enable, unless either is missing.
 */
#include "teacher/cinematic/BantaDialoguePlayer.h"

#include "platform/Engine.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Register.h"

PL_REGISTER(BantaDialoguePlayer)

void BantaDialoguePlayer::OnEnable() {
    if (lipSync && !Dialogue.empty()) lipSync->Play(Dialogue);
}
