/*
 * Spends one stun charge to put the teacher out for 13 seconds. Stunned switches off her
 * navigation, animator and target search and takes over her routine; StartMovement undoes these
 * steps and sends her back to her waypoints. The isStunned flag spans the time between the two
 * calls, so a second stun cannot overlap the first.
 */
#include "player/pupil/StunnModule.h"

#include "game_core/hud/Toast.h"
#include "game_core/level/GameManager.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/AlertComponent.h"

PL_REGISTER(StunnModule)

namespace {
GameManager* AuthoredOrRunningHub(const Ref<GameManager>& authored) {
    return authored ? authored.get() : GameManager::Instance.get();
}
}  // namespace

void StunnModule::Stunned() {
    // With no charge left the call ends silently, without the toast.
    if (PreferenceManager::GetStunCounter() <= 0) return;
    GameManager* hub = AuthoredOrRunningHub(gameManager);
    // The limit is exclusive: 9.9 units apart is in range, 10 is not. A true result also proves
    // that hub is not null, which the code below relies on.
    const bool inRange = hub && hub->neighbor && hub->player &&
                         platform::Distance(hub->neighbor->transform().position(), hub->player->transform().position()) <
                             10.0f;
    // A refusal comes before the counter is touched, so it costs no charge. The same toast answers
    // a teacher who is already stunned or invisible.
    if (!inRange || isStunned || isInvisible) {
        if (Toast* toast = Toast::current.get()) toast->Show("Vexa is not in range", 1.5f);
        return;
    }
    Time::SetTimeScale(1);
    NeighbourController* teacher = hub->neighbourController.get();
    if (hub->wayPointMovement && hub->wayPointMovement->navAgent) hub->wayPointMovement->navAgent->SetEnabled(false);
    if (teacher && teacher->EnemyAnimator) teacher->EnemyAnimator->SetEnabled(false);
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::STUN_GUN);
    PreferenceManager::stunCounter = PreferenceManager::GetStunCounter() - 1;
    PreferenceManager::SetStunCounter(PreferenceManager::stunCounter);
    if (hub->alertComponent) hub->alertComponent->StopLookingForTarget();
    if (teacher) teacher->stunned = true;
    // She takes no step of her routine while she is out: her coming to sets her going again.
    if (hub->wayPointMovement) hub->wayPointMovement->TakeOver(Takeover::Stun);
    isStunned = true;
    Invoke("StartMovement", 13);
}

void StunnModule::StartMovement() {
    // Looked up again because 13 seconds have passed, and the hub or its parts may be gone by now.
    GameManager* hub = AuthoredOrRunningHub(gameManager);
    NeighbourController* teacher = hub ? hub->neighbourController.get() : nullptr;
    if (teacher) {
        teacher->stunned = false;
        if (teacher->EnemyAnimator) teacher->EnemyAnimator->SetEnabled(true);
    }
    if (hub && hub->wayPointMovement && hub->wayPointMovement->navAgent)
        hub->wayPointMovement->navAgent->SetEnabled(true);
    if (hub && hub->wayPointMovement) {
        // The agent is enabled and the takeover given back before the waypoint movement is
        // restarted, so that the restart does not meet a routine still held by the stun.
        hub->wayPointMovement->GiveBack(Takeover::Stun);
        hub->wayPointMovement->redowayPointsMovementWithoutWait();
    }
    if (hub && hub->alertComponent) hub->alertComponent->StartLookingForTarget();
    // Cleared even without a hub, so that the module can be used again.
    isStunned = false;
}
