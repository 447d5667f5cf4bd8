#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "teacher/TeacherEnums.h"

enum class LevelFailCase : int;
namespace Pranklore_5 {
class InteractableItem;
}
namespace platform {
class LipSync;
}

/// How the teacher walks to one place and what she does there; routine tasks, distraction
/// points, cinematic links and the bot's roaming target are all such records. Its object carries
/// a trigger box tagged "WayPoint". Each timed list's delays pair with its objects by position.
class WayPoint : public Behaviour {
    PL_COMPONENT(WayPoint, Behaviour)
    PL_FIELDS(shouldDisableHud, shouldDisableHudOnNavStart, timeForDoingTask, navAgentSpeedToStartNavigation,
              animationSpeedToStartNavigation, animationOnStartNavigation, enemyHoldItemsTwoHandsOnNavStart,
              faceAnimationOnStartNavigation, singleHandLyrWeightNavStart, doubleHandLyrWeightNavStart,
              leftHandLyrWeightNavStart, faceLyrWeightNavStart, singleHandLyrNavStartW8Time,
              doubleHandLyrNavStartW8Time, leftHandLyrNavStartW8Time, faceLyrNavStartW8Time,
              navAgentSpeedOnReachNavigationPoint, animationSpeedOnReachNavigationPoint,
              animationOnReachNavigationPoint, enemyHoldItemsTwoHandsOnNavEnd, faceAnimationOnEndNavigation,
              singleHandLyrWeightNavEnd, doubleHandLyrWeightNavEnd, leftHandLyrWeightNavEnd,
              faceLyrWeightNavEnd, singleHandLyrNavEndW8Time, doubleHandLyrNavEndW8Time,
              leftHandLyrNavEndW8Time, faceLyrNavEndW8Time, shouldDetectOnStartNavigation,
              shouldDetectOnReachNavigationPoint, shouldContinueMovementOnReachNavigation,
              shouldSecondaryCameraLargeOnStart, fieldOfViewOnStartNavigation, navigationStartCameraAngle,
              navigationStartCameraPosition, shouldSecondaryCameraLargeOnReach, fieldOfViewOnReachDistractPoint,
              navigationEndCameraAngle, navigationEndCameraPosition, waitToPlayStartDialogue,
              isStartDialogueInLoop, startDialogue, waitToPlayEndDialogue, isEndDialogueInLoop, endDialogue,
              shouldLevelComplete, waitToCompleteLevel, shouldLevelFail, waitToFailLevel, failCase,
              objectsToEnableOnNavStart, objectsToDisableOnNavStart, timeForEnableObjectsOnNavStart,
              timeForDisableObjectsOnNavStart, itemsToEnableInteractionOnNavStart,
              itemsToDisableInteractionOnNavStart, timeForEnableInteractionOnNavStart,
              timeForDisableInteractionOnNavStart, itemsToEnableInteractionOnNavEnd,
              itemsToDisableInteractionOnNavEnd, timeForEnableInteractionOnNavEnd,
              timeForDisableInteractionOnNavEnd, objectsToEnableOnNavEnd, objectsToDisableOnNavEnd,
              timeForEnableObjectsOnNavEnd, timeForDisableObjectsOnNavEnd, enemyObjectsToEnableOnNavStart,
              enemyObjectsToDisableOnNavStart, timeForEnableEnemyObjectsOnNavStart,
              timeForDisableEnemyObjectsOnNavStart, enemyObjectsToEnableOnNavEnd, enemyObjectsToDisableOnNavEnd,
              timeForEnableEnemyObjectsOnNavEnd, timeForDisableEnemyObjectsOnNavEnd, lipSyncReference)

    /// On arrival, hide the HUD items, the hint panel and the inventory tray.
    bool shouldDisableHud = false;
    /// The same when she sets off.
    bool shouldDisableHudOnNavStart = false;
    /// How long she stays at the point before the next step (the routine's next task; a distraction point's end).
    float timeForDoingTask = 0;
    /// Navigation agent speed on the way to the point.
    float navAgentSpeedToStartNavigation = 1;
    /// Animator playback speed on the way.
    float animationSpeedToStartNavigation = 1;
    /// Body state on the way.
    Enemy_States animationOnStartNavigation = Enemy_States::Idle;
    /// Holding pose on the way.
    Enemy_Hold_Item_WithTwoHands enemyHoldItemsTwoHandsOnNavStart = Enemy_Hold_Item_WithTwoHands::OneItem;
    /// Face on the way.
    Enemy_Face_States faceAnimationOnStartNavigation = Enemy_Face_States::IdleFace;
    /// Weight of OneArmLayer on the way.
    float singleHandLyrWeightNavStart = 0;
    /// Weight of TwoArmLayer on the way.
    float doubleHandLyrWeightNavStart = 0;
    /// Weight of LeftArmLayer on the way.
    float leftHandLyrWeightNavStart = 0;
    /// Weight of FaceLayer on the way.
    float faceLyrWeightNavStart = 1;
    /// Delay before the OneArmLayer weight is applied.
    float singleHandLyrNavStartW8Time = 0;
    /// Delay for TwoArmLayer.
    float doubleHandLyrNavStartW8Time = 0;
    /// Delay for LeftArmLayer.
    float leftHandLyrNavStartW8Time = 0;
    /// Delay for FaceLayer.
    float faceLyrNavStartW8Time = 0;
    /// Agent speed on arrival.
    float navAgentSpeedOnReachNavigationPoint = 1;
    /// Animator playback speed on arrival.
    float animationSpeedOnReachNavigationPoint = 1;
    /// Body state at the point (the task's action).
    Enemy_States animationOnReachNavigationPoint = Enemy_States::Idle;
    /// Holding pose at the point.
    Enemy_Hold_Item_WithTwoHands enemyHoldItemsTwoHandsOnNavEnd = Enemy_Hold_Item_WithTwoHands::OneItem;
    /// Face at the point.
    Enemy_Face_States faceAnimationOnEndNavigation = Enemy_Face_States::IdleFace;
    /// OneArmLayer weight at the point.
    float singleHandLyrWeightNavEnd = 0;
    /// TwoArmLayer weight at the point.
    float doubleHandLyrWeightNavEnd = 0;
    /// LeftArmLayer weight at the point.
    float leftHandLyrWeightNavEnd = 0;
    /// FaceLayer weight at the point.
    float faceLyrWeightNavEnd = 1;
    /// Delay for the OneArmLayer weight at the point.
    float singleHandLyrNavEndW8Time = 0;
    /// Delay for TwoArmLayer.
    float doubleHandLyrNavEndW8Time = 0;
    /// Delay for LeftArmLayer.
    float leftHandLyrNavEndW8Time = 0;
    /// Delay for FaceLayer.
    float faceLyrNavEndW8Time = 0;
    /// Her sight is active on the way (clears or sets LineOfSight.deactive).
    bool shouldDetectOnStartNavigation = false;
    /// Her sight is active while at the point.
    bool shouldDetectOnReachNavigationPoint = false;
    /// A distraction point ends by itself timeForDoingTask seconds after arrival and the routine resumes.
    bool shouldContinueMovementOnReachNavigation = false;
    /// Show the full-screen reaction camera when she sets off.
    bool shouldSecondaryCameraLargeOnStart = false;
    /// Field of view of the picture-in-picture cameras on the way.
    float fieldOfViewOnStartNavigation = 43.5f;
    /// Picture-in-picture framing on the way: y turns the camera rig, x and z tilt its two cameras.
    Vector3 navigationStartCameraAngle{0.0f};
    /// Local position of the two picture-in-picture cameras on the way.
    Vector3 navigationStartCameraPosition{0.0f};
    /// On arrival, hide the small picture-in-picture view together with the HUD, hints, store and tray for a full-screen reaction. Set to true at run time when shouldLevelComplete is set.
    bool shouldSecondaryCameraLargeOnReach = false;
    /// Field of view of the picture-in-picture cameras at the point.
    float fieldOfViewOnReachDistractPoint = 43.5f;
    /// Framing at the point (as the start angle).
    Vector3 navigationEndCameraAngle{0.0f};
    /// Camera position at the point.
    Vector3 navigationEndCameraPosition{0.0f};
    /// Delay of the voice line played when she sets off.
    float waitToPlayStartDialogue = 0;
    /// Loop request of the start line; the routine navigator's line player ignores it and plays each line once.
    bool isStartDialogueInLoop = false;
    /// Voice line when she sets off; none plays nothing.
    AudioClip startDialogue;
    /// Delay of the voice line at the point.
    float waitToPlayEndDialogue = 0;
    /// Loop request of the end line (ignored by the routine navigator, as above).
    bool isEndDialogueInLoop = false;
    /// Voice line at the point.
    AudioClip endDialogue;
    /// Arriving wins the level after waitToCompleteLevel.
    bool shouldLevelComplete = false;
    /// Delay before the win.
    float waitToCompleteLevel = 0;
    /// Arriving fails the level after waitToFailLevel.
    bool shouldLevelFail = false;
    /// Delay before the failure.
    float waitToFailLevel = 0;
    /// Reason given to the failure.
    LevelFailCase failCase{};  // PrankFailed
    /// Scene objects switched on when she sets off.
    std::vector<Ref<GameObject>> objectsToEnableOnNavStart;
    /// Scene objects switched off when she sets off.
    std::vector<Ref<GameObject>> objectsToDisableOnNavStart;
    /// Delay of each object of objectsToEnableOnNavStart.
    std::vector<float> timeForEnableObjectsOnNavStart;
    /// Delay of each object of objectsToDisableOnNavStart.
    std::vector<float> timeForDisableObjectsOnNavStart;
    /// Interactables that become usable when she sets off.
    std::vector<Ref<Pranklore_5::InteractableItem>> itemsToEnableInteractionOnNavStart;
    /// Interactables that become unusable when she sets off.
    std::vector<Ref<Pranklore_5::InteractableItem>> itemsToDisableInteractionOnNavStart;
    /// Delay of each of itemsToEnableInteractionOnNavStart.
    std::vector<float> timeForEnableInteractionOnNavStart;
    /// Delay of each of itemsToDisableInteractionOnNavStart.
    std::vector<float> timeForDisableInteractionOnNavStart;
    /// Interactables that become usable on arrival.
    std::vector<Ref<Pranklore_5::InteractableItem>> itemsToEnableInteractionOnNavEnd;
    /// Interactables that become unusable on arrival.
    std::vector<Ref<Pranklore_5::InteractableItem>> itemsToDisableInteractionOnNavEnd;
    /// Delay of each of itemsToEnableInteractionOnNavEnd.
    std::vector<float> timeForEnableInteractionOnNavEnd;
    /// Delay of each of itemsToDisableInteractionOnNavEnd.
    std::vector<float> timeForDisableInteractionOnNavEnd;
    /// Scene objects switched on at the point.
    std::vector<Ref<GameObject>> objectsToEnableOnNavEnd;
    /// Scene objects switched off at the point.
    std::vector<Ref<GameObject>> objectsToDisableOnNavEnd;
    /// Delay of each of objectsToEnableOnNavEnd.
    std::vector<float> timeForEnableObjectsOnNavEnd;
    /// Delay of each of objectsToDisableOnNavEnd.
    std::vector<float> timeForDisableObjectsOnNavEnd;
    /// Props on her body shown when she sets off.
    std::vector<EnemyHoldingItems> enemyObjectsToEnableOnNavStart;
    /// Props hidden when she sets off.
    std::vector<EnemyHoldingItems> enemyObjectsToDisableOnNavStart;
    /// Delay of each prop of enemyObjectsToEnableOnNavStart.
    std::vector<float> timeForEnableEnemyObjectsOnNavStart;
    /// Delay of each prop of enemyObjectsToDisableOnNavStart.
    std::vector<float> timeForDisableEnemyObjectsOnNavStart;
    /// Props shown at the point.
    std::vector<EnemyHoldingItems> enemyObjectsToEnableOnNavEnd;
    /// Props hidden at the point.
    std::vector<EnemyHoldingItems> enemyObjectsToDisableOnNavEnd;
    /// Delay of each prop of enemyObjectsToEnableOnNavEnd.
    std::vector<float> timeForEnableEnemyObjectsOnNavEnd;
    /// Delay of each prop of enemyObjectsToDisableOnNavEnd.
    std::vector<float> timeForDisableEnemyObjectsOnNavEnd;
    /// The teacher's lip-sync component; a distraction point fills it in when it starts (the component on the object tagged "Enemy") and plays its own lines through it.
    Ref<platform::LipSync> lipSyncReference;

    /// Delay of `objects[i]`: the entry of `times` at the object's first position in its list; 0 when missing.
    static float DelayOf(const std::vector<Ref<GameObject>>& objects, const std::vector<float>& times, std::size_t i);
};
