/*
 * Answers a small item's hit on the teacher's face with a slight turn, a spoken line and a changed
 * expression, then uses the item up. It calls the shared steps one by one instead of
 * StopHerAndReact, which would also stop her and change her body pose.
 */
#include "level_content/SmallItemsHitReaction.h"

#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "level_content/ItemHitSteps.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "teacher/animation/EnemyAnimationController.h"
#include "teacher/chase/NeighbourController.h"

PL_REGISTER(SmallItemsHitReaction)

void SmallItemsHitReaction::OnTriggerEnter(platform::Collider& other) {
    ItemHitReaction::OnTriggerEnter(other);
    // A body contact returns before UseUp, so this handler does not remove the item for it.
    if (!canImpactTeacher || !other.CompareTag(Constant::TAG::FACE)) return;
    item_hit_steps::TurnTeacherTowardPlayer(0.2f * Time::deltaTime());
    if (const AudioClip* line =
            item_hit_steps::Draw(propHitOnFaceDialogue, gameObject(), "SmallItemsHitReaction", "face line"))
        item_hit_steps::SpeakWithAmbienceDucked(*line);
    // Only her face answers: her pending routine steps are left alone, so she walks on.
    GameManager* hub = GameManager::Instance.get();
    NeighbourController* teacher = hub ? hub->neighbourController.get() : nullptr;
    if (teacher && teacher->animationController)
        teacher->animationController->ChangeFaceAnimation(Enemy_Face_States::LowHitOnFace);
    // Weight 1 gives the face layer full effect, so the expression set above can show.
    item_hit_steps::SetFaceLayerWeightNextFrame(1);
    item_hit_steps::UseUp(*this);
}
