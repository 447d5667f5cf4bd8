#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/items/Item.h"
#include "teacher/TeacherEnums.h"

namespace Pranklore_5 {

/// What the teacher can notice, with her reactions to it: the walk to it, the encounter when she
/// falls for it and the dodge when she sees through it. It sits on a child of the item, tagged
/// "ItemObservingPoint" with a trigger collider, switched on when the item is planted on a placer
/// and off when it is collected. Each timed list's delays pair with its objects by position.
class EnemyObserveableItem : public Item {
    PL_COMPONENT(EnemyObserveableItem, Item)
    PL_FIELDS(shouldDisableHud, waitTimeOnEncounterWithMe, waitTimeDodgeMe, navAgentSpeedToStartNavigation,
              animationSpeedToStartNavigation, animationOnStartNavigation, navAgentSpeedOnReachPointAndEncounterItem,
              animationSpeedOnReachPointAndEncounterItem, animationOnReachPointAndEncounterItem,
              navAgentSpeedOnReachPointAndDodgeItem, animationSpeedOnReachPointAndDodgeItem,
              animationOnReachPointAndDodgeItem, shouldDetectOnStartNavigation, shouldDetectOnReachNavigationPoint,
              shouldContinueMovementOnReachNavigation, shouldSecondaryCameraLargeOnStart,
              fieldOfViewOnStartNavigation, navigationStartCameraAngle, navigationStartCameraPosition,
              shouldCameraLargeOnNavEndAndEncounterItem, fieldOfViewOnNavEndAndEncounterItem,
              cameraAngleOnNavEndAndEncounterItem, cameraPositionOnNavEndAndEncounterItem,
              shouldCameraLargeOnNavEndAndDodgeItem, fieldOfViewOnNavEndAndDodgeItem, cameraAngleOnNavEndAndDodgeItem,
              cameraPositionOnNavEndAndDodgeItem, waitToPlayStartDialogue, isStartDialogueInLoop, startDialogue,
              waitToPlayEndDialogueOnEncounter, isEndDialogueInLoopOnEncounter, endDialogueOnEncounter,
              waitToPlayEndDialogueOnDodge, isEndDialogueInLoopOnDodge, endDialogueOnDodge,
              objectsToEnableOnNavStart, objectsToDisableOnNavStart, timeForEnableObjectsOnNavStart,
              timeForDisableObjectsOnNavStart, objectsToEnableOnEndAndEncounter, objectsToDisableOnEndAndEncounter,
              timeForEnableObjectsOnEndAndEncounter, timeForDisableObjectsOnEndAndEncounter,
              objectsToEnableOnEndAndDodge, objectsToDisableOnEndAndDodge, timeForEnableObjectsOnEndAndDodge,
              timeForDisableObjectsOnEndAndDodge, enemyObjectsToEnableOnNavStart, enemyObjectsToDisableOnNavStart,
              timeForEnableEnemyObjectsOnNavStart, timeForDisableEnemyObjectsOnNavStart,
              enemyObjectsToEnableOnEndAndEncounter, enemyObjectsToDisableOnEndAndEncounter,
              timeForEnableEnemyObjectsOnEndAndEncounter, timeForDisableEnemyObjectsOnEndAndEncounter,
              enemyObjectsToEnableOnEndAndDodge, enemyObjectsToDisableOnEndAndDodge,
              timeForEnableEnemyObjectsOnEndAndDodge, timeForDisableEnemyObjectsOnEndAndDodge)

    /// Read by no behaviour.
    bool shouldDisableHud = false;
    /// After an encounter she resumes her routine this many seconds later. [Limit: >= 0]
    float waitTimeOnEncounterWithMe = 0;
    /// Read by no behaviour.
    float waitTimeDodgeMe = 0;

    /// Agent speed, animator speed and body state on the walk to the item.
    float navAgentSpeedToStartNavigation = 1;
    float animationSpeedToStartNavigation = 1;
    Enemy_States animationOnStartNavigation = Enemy_States::Idle;
    /// The same during the encounter (falling for the trap, for example).
    float navAgentSpeedOnReachPointAndEncounterItem = 1;
    float animationSpeedOnReachPointAndEncounterItem = 1;
    Enemy_States animationOnReachPointAndEncounterItem = Enemy_States::Idle;
    /// The same during the dodge.
    float navAgentSpeedOnReachPointAndDodgeItem = 1;
    float animationSpeedOnReachPointAndDodgeItem = 1;
    Enemy_States animationOnReachPointAndDodgeItem = Enemy_States::Idle;

    /// Read by no behaviour: her sight is always on during the walk.
    bool shouldDetectOnStartNavigation = false;
    /// Read by no behaviour.
    bool shouldDetectOnReachNavigationPoint = false;
    /// Read by no behaviour.
    bool shouldContinueMovementOnReachNavigation = false;
    /// Read by no behaviour.
    bool shouldSecondaryCameraLargeOnStart = false;

    /// Picture-in-picture framing on the walk: field of view, rig angles, camera position.
    float fieldOfViewOnStartNavigation = 43.5f;
    Vector3 navigationStartCameraAngle{0.0f};
    Vector3 navigationStartCameraPosition{0.0f};
    /// Read by no behaviour.
    bool shouldCameraLargeOnNavEndAndEncounterItem = false;
    /// Framing during the encounter.
    float fieldOfViewOnNavEndAndEncounterItem = 43.5f;
    Vector3 cameraAngleOnNavEndAndEncounterItem{0.0f};
    Vector3 cameraPositionOnNavEndAndEncounterItem{0.0f};
    /// Read by no behaviour.
    bool shouldCameraLargeOnNavEndAndDodgeItem = false;
    /// Framing during the dodge.
    float fieldOfViewOnNavEndAndDodgeItem = 43.5f;
    Vector3 cameraAngleOnNavEndAndDodgeItem{0.0f};
    Vector3 cameraPositionOnNavEndAndDodgeItem{0.0f};

    /// Her line at the start of the walk and its delay; the loop flags are not read.
    float waitToPlayStartDialogue = 0;
    bool isStartDialogueInLoop = false;
    AudioClip startDialogue;
    /// Her line at the encounter.
    float waitToPlayEndDialogueOnEncounter = 0;
    bool isEndDialogueInLoopOnEncounter = false;
    AudioClip endDialogueOnEncounter;
    /// Her line at the dodge.
    float waitToPlayEndDialogueOnDodge = 0;
    bool isEndDialogueInLoopOnDodge = false;
    AudioClip endDialogueOnDodge;

    /// Scene objects switched on and off, each after its delay, at the start of the walk.
    std::vector<Ref<GameObject>> objectsToEnableOnNavStart;
    std::vector<Ref<GameObject>> objectsToDisableOnNavStart;
    std::vector<float> timeForEnableObjectsOnNavStart;
    std::vector<float> timeForDisableObjectsOnNavStart;
    /// The same at the encounter.
    std::vector<Ref<GameObject>> objectsToEnableOnEndAndEncounter;
    std::vector<Ref<GameObject>> objectsToDisableOnEndAndEncounter;
    std::vector<float> timeForEnableObjectsOnEndAndEncounter;
    std::vector<float> timeForDisableObjectsOnEndAndEncounter;
    /// The same at the dodge.
    std::vector<Ref<GameObject>> objectsToEnableOnEndAndDodge;
    std::vector<Ref<GameObject>> objectsToDisableOnEndAndDodge;
    std::vector<float> timeForEnableObjectsOnEndAndDodge;
    std::vector<float> timeForDisableObjectsOnEndAndDodge;

    /// Her held props shown and hidden, each after its delay, at the start of the walk.
    std::vector<EnemyHoldingItems> enemyObjectsToEnableOnNavStart;
    std::vector<EnemyHoldingItems> enemyObjectsToDisableOnNavStart;
    std::vector<float> timeForEnableEnemyObjectsOnNavStart;
    std::vector<float> timeForDisableEnemyObjectsOnNavStart;
    /// The same at the encounter.
    std::vector<EnemyHoldingItems> enemyObjectsToEnableOnEndAndEncounter;
    std::vector<EnemyHoldingItems> enemyObjectsToDisableOnEndAndEncounter;
    std::vector<float> timeForEnableEnemyObjectsOnEndAndEncounter;
    std::vector<float> timeForDisableEnemyObjectsOnEndAndEncounter;
    /// The same at the dodge.
    std::vector<EnemyHoldingItems> enemyObjectsToEnableOnEndAndDodge;
    std::vector<EnemyHoldingItems> enemyObjectsToDisableOnEndAndDodge;
    std::vector<float> timeForEnableEnemyObjectsOnEndAndDodge;
    std::vector<float> timeForDisableEnemyObjectsOnEndAndDodge;

    /// Does nothing; the sounding item rings from here.
    void OnEnable() override {}
};

/// Marks a noticeable item as a trap: she steps into it where she is, without a walk, and a
/// trap is noticed even while she chases the pupil.
class Trap : public EnemyObserveableItem {
    PL_COMPONENT(Trap, EnemyObserveableItem)
};

}  // namespace Pranklore_5
