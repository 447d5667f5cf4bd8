/*
 * Connects the game core to the platform at two separate moments: registration at start-up, and a
 * reset of whatever static state outlives a scene. Registration hands over all component types in
 * one call, then adds checks on authored content, some bound to a component type and one bound to
 * scenes. The level check is written out here: it walks the spawner's four episode lists, looks up
 * the template behind every variant name and reports the ones whose root does not pass.
 * RegisterGameTypes runs the registration before it sets execution orders, while the reset is
 * independent of it and can be repeated.
 */
#include "game_core/GameCoreSubsystem.h"

#include "game_core/hints/Assistant.h"
#include "game_core/hints/HintBlinking.h"
#include "game_core/hints/HintManager.h"
#include "game_core/hints/HintUpdateUtility.h"
#include "game_core/hud/CameraShake.h"
#include "game_core/hud/HUD.h"
#include "game_core/hud/InstructionsManager.h"
#include "game_core/hud/PauseScreen.h"
#include "game_core/hud/TextTyper.h"
#include "game_core/hud/Toast.h"
#include "game_core/hud/ToastText.h"
#include "game_core/hud/TypeWriterText.h"
#include "game_core/level/GameManager.h"
#include "game_core/loading/DestroyUnusedObjects.h"
#include "game_core/loading/LoadingScreen.h"
#include "game_core/loading/LowMemory.h"
#include "game_core/loading/Splash.h"
#include "game_core/loading/TargetFrameRate.h"
#include "game_core/level/LevelData.h"
#include "game_core/level/LevelRecommendedItems.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/level/PlayerEnterenceTracker.h"
#include "game_core/level/PositionSetter.h"
#include "game_core/prototype/DetectionScript.h"
#include "game_core/prototype/DetectionSound.h"
#include "game_core/prototype/DetectPinObject.h"
#include "game_core/prototype/DummyTeacher.h"
#include "game_core/prototype/ScientistCinematic.h"
#include "game_core/prototype/ShootTest.h"
#include "game_core/prototype/ShowSprinklesOnFace.h"
#include "game_core/prototype/SimpleGizmo.h"
#include "game_core/prototype/SprayAtWall.h"
#include "game_core/prototype/SprayPaint.h"
#include "game_core/prototype/StealWallet.h"
#include "game_core/prototype/StopWatchForLevels.h"
#include "game_core/prototype/TestHud.h"
#include "game_core/screens/LaptopUIController.h"
#include "game_core/screens/LevelBasedUI.h"
#include "game_core/screens/LevelComplete.h"
#include "game_core/screens/LevelFail.h"
#include "game_core/screens/LevelFailCaseManager.h"
#include "game_core/screens/ReviveScreen.h"
#include "game_core/sound/SoundChange.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/sound/SoundUtility.h"
#include "game_core/sound/SoundVolumeRate.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/state/UtilityMethods.h"
#include "game_core/triggers/CheckPoint.h"
#include "game_core/triggers/DelayedEventCall.h"
#include "game_core/triggers/DisableCamera.h"
#include "game_core/triggers/DisableCloset.h"
#include "game_core/triggers/DisableDoorMat.h"
#include "game_core/triggers/DisableFreezer.h"
#include "game_core/triggers/DisableMe.h"
#include "game_core/triggers/DisableMeWithDelay.h"
#include "game_core/triggers/DisableMessage.h"
#include "game_core/triggers/DisablePicture.h"
#include "game_core/triggers/DisableWindow.h"
#include "game_core/triggers/DisbaleNext.h"
#include "game_core/triggers/EnableCakeObject.h"
#include "game_core/triggers/EnableLevelObject.h"
#include "game_core/triggers/EnableObjectAfterDelay.h"
#include "game_core/triggers/EnableObjectOnTrigger.h"
#include "game_core/triggers/EnableRandomObject.h"
#include "game_core/triggers/EnableRandomObjects.h"
#include "game_core/triggers/End.h"
#include "game_core/triggers/Intruder.h"
#include "game_core/triggers/LevelBoundedArea.h"
#include "game_core/triggers/LevelWin.h"
#include "game_core/triggers/PositionRandomizer.h"
#include "game_core/triggers/SecretDoor.h"
#include "game_core/triggers/SecretDoorEnable.h"
#include "game_core/triggers/SetPlayerPosition.h"
#include "game_core/triggers/ShowLevelEnd.h"
#include "game_core/triggers/SpawnRandomObjects.h"
#include "game_core/triggers/LevelTriggerRules.h"
#include "game_core/tutorials/ActionAfterRotateTutorial.h"
#include "game_core/tutorials/ActionOnBecameVisible.h"
#include "game_core/tutorials/RadarTutorial.h"
#include "game_core/tutorials/RotateTutorialScript.h"
#include "game_core/tutorials/TutorialCollect.h"
#include "game_core/tutorials/TutorialPanel.h"
#include "game_core/tutorials/TutorialWayPoints.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "game_core/tutorials/UpdateHintOnPlayerTrigger.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"

void RegisterGameCoreTypes() {
    // The types form one template argument list, so a new component needs its header included
    // above as well as its name here. Types inside Pranklore_5 must be written with the namespace,
    // because this function sits outside it.
    platform::RegisterTypes<
        Assistant,
        CameraShake,
        CheckPoint,
        DelayedEventCall,
        DestroyUnusedObjects,
        DisableCamera,
        DisableCloset,
        DisableDoorMat,
        DisableFreezer,
        DisableMe,
        DisableMeWithDelay,
        DisableMessage,
        DisablePicture,
        DisableWindow,
        DisbaleNext,
        EnableCakeObject,
        EnableLevelObject,
        EnableObjectAfterDelay,
        EnableObjectOnTrigger,
        EnableRandomObject,
        EnableRandomObjects,
        End,
        GameManager,
        HUD,
        HintBlinking,
        HintManager,
        HintUpdateUtility,
        Intruder,
        LaptopUIController,
        LevelBasedUI,
        LevelBoundedArea,
        LevelComplete,
        LevelData,
        LevelFail,
        LevelFailCaseManager,
        LevelRecommendedItems,
        LevelSpawner,
        LevelWin,
        LoadingScreen,
        LowMemory,
        PauseScreen,
        PlayerEnterenceTracker,
        PositionRandomizer,
        PositionSetter,
        Pranklore_5::InstructionsManager,
        Pranklore_5::TutorialsHandler,
        Pranklore_5::UtilityMethods,
        ReviveScreen,
        SecretDoor,
        SecretDoorEnable,
        SetPlayerPosition,
        ShowLevelEnd,
        SoundChange,
        SoundManager,
        SoundUtility,
        SoundVolumeRate,
        SpawnRandomObjects,
        Splash,
        TargetFrameRate,
        TextTyper,
        Toast,
        ToastText,
        TutorialWayPoints,
        TutorialCollect,
        TutorialPanel,
        RadarTutorial,
        ActionOnBecameVisible,
        ActionAfterRotateTutorial,
        RotateTutorialScript,
        TypeWriterText,
        UpdateHintOnPlayerTrigger,
        DetectionScript,
        DetectionSound,
        DetectPinObject,
        DummyTeacher,
        ScientistCinematic,
        ShootTest,
        ShowSprinklesOnFace,
        SimpleGizmo,
        SprayAtWall,
        SprayPaint,
        StealWallet,
        StopWatchForLevels,
        TestHud>();
    // The spawner copies "Levels/" plus a variant's name and reads its LevelData.
    platform::AddContentRule("level variants", LevelSpawner::StaticType(), [](const platform::Component& c, auto& findings) {
        // The cast is unchecked. It holds because the rule is registered under LevelSpawner's own
        // type; moving this lambda to a rule for another type would make the cast undefined
        // behaviour.
        const auto& spawner = static_cast<const LevelSpawner&>(c);
        // Each list is paired with its field name so that a finding can say where the bad entry
        // sits. The pointers avoid copying the lists and stay valid because they are used only
        // during this call, while the spawner exists. A further episode list on the spawner goes
        // unchecked until it gets a pair here.
        const std::pair<const char*, const std::vector<LevelsList>*> episodes[] = {
            {"levelEp0", &spawner.levelEp0}, {"levelEp1", &spawner.levelEp1},
            {"levelEp2", &spawner.levelEp2}, {"levelEp3", &spawner.levelEp3}};
        // The loops do not stop at the first problem, so one run reports every bad variant. An
        // empty episode list, or a level without variant names, adds no finding.
        for (const auto& [field, levels] : episodes)
            for (std::size_t i = 0; i < levels->size(); ++i)
                for (std::size_t v = 0; v < (*levels)[i].levelNames.size(); ++v) {
                    // Declared inside the innermost loop so that each variant starts with an empty
                    // message and cannot show the text of an earlier one.
                    std::string problem;
                    // Variant names are stored without their folder, so the prefix is added for
                    // the lookup. For example, if the second variant of the first entry in
                    // levelEp1 fails, the finding reads "LevelSpawner.levelEp1[0].levelNames[1]"
                    // followed by the problem text. Both indices are zero-based list positions,
                    // not level numbers.
                    if (!platform::TemplateRootHas(c.world().content(), "Levels/" + (*levels)[i].levelNames[v],
                                                   LevelData::StaticType(), problem))
                        findings.push_back({"LevelSpawner." + std::string(field) + "[" + std::to_string(i) +
                                                "].levelNames[" + std::to_string(v) + "]",
                                            problem});
                }
    });
    // The check is kept with its component and passed by address, so its parameters must stay
    // compatible with those of the lambda above: a component and the list that collects findings.
    platform::AddContentRule("spray paint without a hub", SprayPaint::StaticType(), &SprayPaint::CheckAuthoredValues);
    AddLevelTriggerRules();
    // This is a scene rule because it looks for something absent: a rule bound to a component type
    // is handed a component, and a scene lacking one has none to hand over.
    platform::AddSceneRule("a toast per scene that shows toasts", &Toast::CheckSceneHoldsToast);
}

// Static members survive the end of a world, so a value left by one test would be visible to the
// next. A new static in this subsystem that changes during play needs a line here too.
void ResetGameCoreState() {
    Constant::Reset();
    CentralVariables::Reset();
    PreferenceManager::Initialize();
    GameManager::Instance.Reset();
    LevelFailCaseManager::instance.Reset();
    // Level numbers are 1-based, so the fresh value is 1, not 0; it must match the initialiser in
    // LevelSpawner.
    LevelSpawner::currentLevel = 1;
    LevelSpawner::requestedVariant.clear();
    Pranklore_5::TutorialsHandler::instance.Reset();
    HUD::IsJump = false;
    HUD::isJumped = false;
    // The event is static and does not end with the scene whose objects subscribed to it. Without
    // this line, listeners from an earlier run would still be attached when the event is next
    // raised.
    HUD::ThrowObjectByForce.RemoveAllListeners();
}
