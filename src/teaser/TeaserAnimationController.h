#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "teaser/TeaserModeAnimations.h"

class DragAndTouch;
namespace platform {
class Animator;
}

/// Turns a hit on one of the seated teacher's body parts, or a prop that reached her, into
/// damage, an animator "State", a voice line and a hit sound; makes her fall when her health runs
/// out. A fall restores her health at once: the teaser has no game over.
class TeaserAnimationController : public Behaviour {
    PL_COMPONENT(TeaserAnimationController, Behaviour)
    PL_FIELDS(dragAndTouch, teacherAnimator, faceAnimations, bodyAnimations, leftLegAnimations, rightLegAnimations,
              propOnFaceAnimations, propOnBodyAnimations, faceHitDialogues, slapDialogues, bodyHitDialogues,
              FootSmallHitDialogues, FootHighHitDialogues, fallDialogues, standUpDialogues)
    PL_METHODS(PlayFallDialogue, PlayStandUpDialogue)

    /// The touch component: its hit counter, sound source, hit clips and continuous-hit line.
    Ref<DragAndTouch> dragAndTouch;
    /// Every reaction is asked for through its integer parameter "State".
    Ref<platform::Animator> teacherAnimator;
    /// Reactions to a bare-hand tap; one is drawn at random.
    std::vector<TeaserModeAnimations> faceAnimations, bodyAnimations, leftLegAnimations, rightLegAnimations;
    /// Reactions to each prop, by reaction index (0 chalk ... 16 revolving chair). [Limit: 17 entries]
    std::vector<TeaserModeAnimations> propOnFaceAnimations, propOnBodyAnimations;
    /// Voice-line pools; each use draws one line at random. [Limit: at least one entry each]
    std::vector<AudioClip> faceHitDialogues, slapDialogues, bodyHitDialogues, FootSmallHitDialogues,
        FootHighHitDialogues, fallDialogues, standUpDialogues;

    /// The reaction to a hit on the part tagged `bodyPart` ("Face", "Body", "LeftLeg", "RightLeg"):
    /// a prop's reaction for `propIndex` 0 or more, a bare-hand hit for a negative one.
    void PlayRelatedAnimations(const std::string& bodyPart, int propIndex);
    /// Sets "State", nothing else.
    void PlaySpecificAnimation(TeaserModeAnimations state);
    /// A random fall or stand-up line (animation events of the fall).
    void PlayFallDialogue();
    void PlayStandUpDialogue();
    /// A random slap line (the touch input's slaps).
    void PlaySlapDialogue();
    /// Restores full health and locks input for the 5 s of the fall; returns `Fall`.
    int PlayFallSituation();
    /// Every fifth damaging tap of the visit adds the continuous-hit line.
    void ContinuousHitDialogue();

    /// Number of reactions a prop can ask for (the reaction indexes 0 to 16).
    static constexpr int kPropReactionCount = 17;

private:
    void BareHandHit(int damage, const std::vector<TeaserModeAnimations>& reactions,
                     const std::vector<AudioClip>& lines, const AudioClip* sound);
    void FootHit(bool left);
    void FallWith(const std::vector<AudioClip>& lines);
    void SetState(TeaserModeAnimations state);
    void SetState(int state);
    void PlayLine(const std::vector<AudioClip>& lines);
    void PlayHitSound(const AudioClip* clip, float volume);
    /// Asks the scene controller to release the input lock after `delay` seconds.
    void ScheduleReset(float delay);
};
