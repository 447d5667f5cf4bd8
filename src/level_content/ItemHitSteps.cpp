/*
 * Plays out the teacher's answer to a thrown item. StopHerAndReact picks times and lists by the
 * tag of the struck part, turns and stops her, draws a line and a pose, and ends in UseUp, which
 * destroys the item. The steps that touch her reach her through GameManager::Instance and skip
 * whatever is missing, so the item is used up even in a level without her. UseUp has to stay last,
 * because the drawn line and pose point into lists owned by the item's reaction.
 */
#include "level_content/ItemHitSteps.h"

#include <string>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/animation/LipSync.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "player/items/ItemHitReaction.h"
#include "teacher/animation/EnemyAnimationController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/voice/VoiceLineSupport.h"

namespace item_hit_steps {

void WarnEmpty(const GameObject& item, std::string_view who, std::string_view what) {
    platform::Log::Warning(std::string(who) + " on " + item.name() + ": no " + std::string(what) + " to draw from");
}

void SpeakWithAmbienceDucked(const AudioClip& clip) {
    GameManager* hub = GameManager::Instance.get();
    NeighbourController* teacher = hub ? hub->neighbourController.get() : nullptr;
    platform::LipSync* lips = teacher ? teacher->lipSyncReference.get() : nullptr;
    // The controller's own lip-sync comes first; the voice lookup serves when there is no
    // controller or its reference is unset.
    if (!lips) lips = teacher_voice::TeacherLipSync();
    if (lips) lips->Play(clip);
    // The item is gone this frame, so the HUD runs both routines.
    if (HUD* hud = hub ? hub->mhud.get() : nullptr) teacher_voice::LowerAmbienceFor(*hud, clip);
}

void TurnTeacherTowardPlayer(float fraction) {
    GameManager* hub = GameManager::Instance.get();
    if (!hub || !hub->neighbor || !hub->player) return;
    Transform& her = hub->neighbor->transform();
    Vector3 direction = hub->player->transform().position() - her.position();
    // Dropping the height keeps her from tilting when the pupil stands higher or lower than she
    // does.
    direction.y = 0;
    // With the pupil straight above or below, the flat direction is zero and gives no facing, so
    // she keeps hers.
    if (platform::SqrMagnitude(direction) <= 0) return;
    her.SetRotation(Quat::Slerp(her.rotation(), Quat::LookRotation(direction), fraction));
}

void SetFaceLayerWeightNextFrame(float weight) {
    GameManager* hub = GameManager::Instance.get();
    NeighbourController* teacher = hub ? hub->neighbourController.get() : nullptr;
    EnemyAnimationController* driver = teacher ? teacher->animationController.get() : nullptr;
    if (driver) driver->StartCoroutine(driver->ChangeLayerWeights(AnimationLayerNames::FaceLayer, weight, 0));
}

void UseUp(ItemHitReaction& reaction) {
    reaction.IsObjectHit = true;
    if (AudioSource* source = reaction.hitSource.get()) {
        // A source on the item itself would fall silent with it; its clip plays where the item was.
        const bool onItem = &source->gameObject() == &reaction.gameObject() ||
                            source->transform().IsChildOf(reaction.transform());
        // A source elsewhere in the scene is not removed with the item and can play by itself.
        if (onItem) AudioSource::PlayClipAtPoint(source->clip, source->transform().position(), source->volume);
        else source->Play();
    }
    reaction.world().Destroy(&reaction.gameObject());
}

}  // namespace item_hit_steps

namespace item_hit_steps {

void StopHerAndReact(ItemHitReaction& reaction, const platform::Collider& other, StopTimes times, float turnFraction,
                     std::string_view who) {
    const bool face = other.CompareTag(Constant::TAG::FACE);
    if (!face && !other.CompareTag(Constant::TAG::BODY)) return;
    // With the cake's times {face 7, body 9}, a body contact gives 9 s together with the body
    // lines and body poses.
    const float resumeAfter = face ? times.face : times.body;
    const std::vector<AudioClip>& lines = face ? reaction.propHitOnFaceDialogue : reaction.propHitOnBodyDialogue;
    const std::vector<Enemy_States>& poses = face ? reaction.animationsOnFaceHit : reaction.animationsOnBodyHit;

    GameManager* hub = GameManager::Instance.get();
    NeighbourController* teacher = hub ? hub->neighbourController.get() : nullptr;
    // For a turnFraction of 0.2 and a frame of 0.02 s the fraction is 0.004, which closes 0.36
    // degrees of a 90 degree gap.
    if (turnFraction > 0) TurnTeacherTowardPlayer(turnFraction * Time::deltaTime());
    if (teacher) {
        // Cancelled before the stop, so that a call already pending cannot move her on while she
        // stands, and so that nothing the stop itself may schedule is cancelled with it.
        if (teacher->wayPointMovement) teacher->wayPointMovement->CancelInvoke();
        teacher->EnemyActionsOnItemHitting(resumeAfter);
    }
    // An empty list costs only the line or the pose: Draw warns and returns null, and the
    // remaining steps still run.
    if (const AudioClip* line = Draw(lines, reaction.gameObject(), who, face ? "face line" : "body line"))
        SpeakWithAmbienceDucked(*line);
    const Enemy_States* pose = Draw(poses, reaction.gameObject(), who, face ? "face-hit pose" : "body-hit pose");
    if (pose && teacher && teacher->animationController)
        teacher->animationController->ChangeAnimationState(*pose, 1, Enemy_Face_States::IdleFace,
                                                           Enemy_Hold_Item_WithTwoHands::OneItem);
    // Weight 0 takes the face layer out of the blend, leaving the pose chosen above to show; the
    // small-item reaction sets 1 instead.
    SetFaceLayerWeightNextFrame(0);
    UseUp(reaction);
}

}  // namespace item_hit_steps
