#pragma once

#include "platform/ComponentBase.h"

class DragAndTouch;
class TeaserAnimationController;
class TeaserModeUIController;

/// The first-visit tutorial of the teaser scene, inside its overlay: punch her belly, punch her
/// face, slap her face (a real swipe), pick the chalk and throw it at her face, each step shown
/// after the one before and its pause. The punches and slaps play her reactions without damage.
/// Its end offers the fortune wheel's gift and, for a new player, starts the time-out.
class TeaserModeTutorial : public Behaviour {
    PL_COMPONENT(TeaserModeTutorial, Behaviour)
    PL_FIELDS(HitOnBellyTutorial, HitOnFaceTutorial, SlapOnFaceTutorial, HitOnChalkTutorial, HitChalkOnFace,
              DelayToStartHitOnFace, DelayToStartSlapOnFace, DelayToStartHitOnChalk, teaserAnimationController,
              dragTouch, swipeCheckForSlap, touchStartAxisX, checkForTutorialLeftSlap, checkForTutorialRightSlap,
              chalkObj)
    PL_METHODS(HitOnBelly, HitOnFace, HitOnChalkButton, HitChalkOnFaceButton, EnableHitOnFaceTutorial,
               EnableSlapOnFaceTutorial, EnableHitOnChalkTutorial, DestroyObject)

    /// The chalk's push toward her face, and how long the tutorial's chalk lives.
    static constexpr float kChalkForce = 300.0f;
    static constexpr float kChalkLifetime = 1.0f;
    /// The highest unlocked level up to which a player counts as new, in each of episodes 1 to 3.
    static constexpr int kNewPlayerLastLevel = 2;

    /// The five step overlays, in order.
    Ref<GameObject> HitOnBellyTutorial, HitOnFaceTutorial, SlapOnFaceTutorial, HitOnChalkTutorial, HitChalkOnFace;
    /// Pauses before the second, third and fourth steps. [Limit: >= 0]
    float DelayToStartHitOnFace = 1, DelayToStartSlapOnFace = 1, DelayToStartHitOnChalk = 1;
    Ref<TeaserAnimationController> teaserAnimationController;
    /// The touch component, whose sound source and hit clips the steps use.
    Ref<DragAndTouch> dragTouch;
    /// How far "Mouse X" must pass the pressed value for a slap.
    float swipeCheckForSlap = 2;
    /// "Mouse X" sampled at the press.
    float touchStartAxisX = 0;
    /// The slap armed by a press on a slap area.
    bool checkForTutorialLeftSlap = false, checkForTutorialRightSlap = false;
    /// The tutorial's own chalk.
    Ref<GameObject> chalkObj;

    void Start() override;
    /// The slap step's press and swipe, while its overlay shows.
    void Update() override;

    // --- step buttons ---
    void HitOnBelly();
    void HitOnFace();
    void HitOnChalkButton();
    void HitChalkOnFaceButton();

    // --- delayed steps ---
    void EnableHitOnFaceTutorial();
    void EnableSlapOnFaceTutorial();
    void EnableHitOnChalkTutorial();
    /// Removes the tutorial's chalk.
    void DestroyObject();

private:
    void Slap(bool fromLeft);
    TeaserModeUIController* Controller() const;
    mutable Ref<TeaserModeUIController> controller_;
};
