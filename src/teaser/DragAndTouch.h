#pragma once

#include "platform/ComponentBase.h"
#include "platform/physics/Physics.h"

class SoundManager;
class TeaserAnimationController;
class TeaserModeUIController;

/// Reads the player's touches on the seated teacher. A tap on a tagged body part applies the prop
/// selected on the tray or, with none selected, is a bare-hand hit; a press on a slap area
/// followed by a fast horizontal swipe the matching way is a slap. Keeps the visit's hit counter
/// and the hit clips the reaction controller plays.
class DragAndTouch : public Behaviour {
    PL_COMPONENT(DragAndTouch, Behaviour)
    PL_FIELDS(mUIController, teaserAnimationController, Slap, PunchOnFace, PunchOnBelly, FootHitSound,
              DialogueOnContinuousHits, swipeCheckForSlap)

    /// Found in the scene when the component starts; plays the hit clips.
    Ref<SoundManager> soundObject;
    /// The scene controller: its tray selection and its tutorial overlay.
    Ref<TeaserModeUIController> mUIController;
    Ref<TeaserAnimationController> teaserAnimationController;
    /// The hit sounds; the reaction controller plays the last three.
    AudioClip Slap, PunchOnFace, PunchOnBelly, FootHitSound;
    /// The line of every fifth damaging tap.
    AudioClip DialogueOnContinuousHits;
    /// How far "Mouse X" must pass its value at the press for a slap. [Limit: >= 0]
    float swipeCheckForSlap = 2;
    /// "Mouse X" sampled at the press.
    float touchStartAxisX = 0;
    /// Armed by a press on the matching slap area, disarmed on release.
    bool checkForLeftSlap = false;
    bool checkForRightSlap = false;
    /// Damaging taps of this visit; the reaction controller counts them.
    int countOfHits = 0;
    /// The last press's ray test.
    platform::RaycastHit hit;

    /// At least one touch, the first one beginning, over a user-interface element.
    static bool IsPointerOverUI();

    void Start() override;
    /// Press, hold and release, in that order, once a physics step.
    void FixedUpdate() override;

private:
    void OnPress();
    void OnHold();
    void OnRelease();
    void ApplySelectedProp(const std::string& tag);
    void SlapFrom(bool left);
    bool TutorialShown() const;
};
