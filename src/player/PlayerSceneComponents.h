#pragma once

// Small components that level scenes and player templates place around the pupil.

#include "platform/ComponentBase.h"
#include "player/PlayerState.h"

namespace platform {
class Collider;
}

/// Takes over the controls each time it is enabled and runs the player straight at it; the
/// controls come back a moment after the player reaches its trigger volume.
class PlayerRunPoint : public Behaviour {
    PL_COMPONENT(PlayerRunPoint, Behaviour)
    PL_FIELDS(objectToShowOnReach, waitBeforeExec, waitBeforeShow)
    PL_METHODS(OnEnableTasks, ShowObject)

    /// Shown when the player arrives.
    Ref<GameObject> objectToShowOnReach;
    /// Seconds from enabling to the start of the run.
    float waitBeforeExec = 0.5f;
    /// Seconds from arrival to the return of the controls.
    float waitBeforeShow = 0;

    /// Input off, the autonomous run on, the HUD hidden, the player turned toward this point.
    void OnEnableTasks();
    /// Shows the HUD, the reward object and the controls, and allows input again.
    void ShowObject();

    void OnEnable() override;
    /// The player's arrival.
    void OnTriggerEnter(platform::Collider& other) override;
};

/// Changes the player's state `delay` seconds after each enabling.
class PlayerStateChange : public Behaviour {
    PL_COMPONENT(PlayerStateChange, Behaviour)
    PL_FIELDS(state, delay)
    PL_METHODS(ChangeState)

    PlayerState state = PlayerState::NORMAL;
    /// Seconds from enabling to the change.
    float delay = 0;

    /// Hands `state` to the level's player.
    void ChangeState();

    void OnEnable() override;
};

/// On the player: shows the hide button while the player stands in a hide spot, and runs the
/// tutorial panel's buttons.
class PlayerCheck : public Behaviour {
    PL_COMPONENT(PlayerCheck, Behaviour)
    PL_FIELDS(hideBtn, hidePos, TutorialPanel)
    PL_METHODS(ShowTutorialPanel, HideTutorialPanel, HideTutorialExit)

    Ref<GameObject> hideBtn;
    /// Only written to the debug log.
    Ref<Transform> hidePos;
    Ref<GameObject> TutorialPanel;

    /// Pauses the game and shows the panel.
    void ShowTutorialPanel();
    /// Resumes the game, whoever paused it, and hides the panel.
    void HideTutorialPanel();
    /// The same as HideTutorialPanel.
    void HideTutorialExit();

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};

/// Eases the hands toward two targets in the inverse-kinematics pass of this object's animator.
class CharacterIK : public Behaviour {
    PL_COMPONENT(CharacterIK, Behaviour)
    PL_FIELDS(Hand_Target_R, Hand_Target_L, FollowRotation, isActiveIK, weight, targetWieght)
    PL_METHODS(OnAnimatorIK)

    Ref<Transform> Hand_Target_R, Hand_Target_L;
    /// Also drive the hands' rotations.
    bool FollowRotation = false;
    /// IK wanted; the weight eases toward `targetWieght` while set and toward 0 while clear.
    bool isActiveIK = false;
    float weight = 0;
    float targetWieght = 1;

    /// Sent by the animator after each step of a layer with an IK pass.
    void OnAnimatorIK(int layer);

private:
    void UpdateWeight(float dt);
};

/// The animation event that reveals the gift box at the frame the animation chose.
class PlayerAnimationEvents : public Behaviour {
    PL_COMPONENT(PlayerAnimationEvents, Behaviour)
    PL_FIELDS(GiftBox)
    PL_METHODS(EnableGiftBox)

    /// The box whose mesh renderer the event switches on.
    Ref<GameObject> GiftBox;

    void EnableGiftBox();
};
