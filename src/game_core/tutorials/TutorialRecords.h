#pragma once

#include <string>
#include <vector>

#include "game_core/hud/HUDRecords.h"
#include "game_core/hud/InstructionRecords.h"
#include "game_core/state/TutorialType.h"
#include "platform/ComponentBase.h"

namespace Pranklore_5 {

/// One step of a tutorial level, authored in the level.
struct Tutorial {
    PL_RECORD(Tutorial, name, tutorialText, tutorialObjects, startLog, completionLog, tutorialType, instructionMode,
              hudElementsToShow, hudElementsToFocus, objectToLookAt, isCompleted, hideObjectsOnCompletion,
              stopPlayerMovement, stopPlayerRotation, isLevelMarkTutorial, isStartLogGiven, isCompleteLogGiven)
    /// The authors' label; nothing reads it.
    std::string name;
    /// Typed when the step starts; empty leaves the instruction panels as they are.
    std::string tutorialText;
    /// Switched on when the step starts.
    std::vector<Ref<GameObject>> tutorialObjects;
    /// Design event of the first start; empty sends nothing.
    std::string startLog;
    /// Design event of the first completion of this entry's type; empty sends nothing.
    std::string completionLog;
    TutorialType tutorialType = TutorialType::NONE;
    InstructionMode instructionMode = InstructionMode::INSTRUCTION_MESSAGE;
    /// Shown while the step runs; every other tutorial-controlled element is hidden.
    std::vector<HUDElementsID> hudElementsToShow;
    /// Pulse while the step runs.
    std::vector<HUDElementsID> hudElementsToFocus;
    /// When set, the player's view turns toward it as the step starts.
    Ref<GameObject> objectToLookAt;
    /// Only entries with false can start.
    bool isCompleted = true;
    bool hideObjectsOnCompletion = true;
    bool stopPlayerMovement = false;
    bool stopPlayerRotation = false;
    /// Completing this step marks the tutorial level as played.
    bool isLevelMarkTutorial = false;
    bool isStartLogGiven = false;
    bool isCompleteLogGiven = false;
};

}  // namespace Pranklore_5
