#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Text.h"

/// Where a tutorial text is shown: the instruction label (0), a HUD panel (1 to 7) or the store's box (8).
PL_ENUM(InstructionMode, INSTRUCTION_MESSAGE = 0, JOYSTICK_MESSAGE = 1, INTERACTABLE_BUTTON_MESSAGE = 2,
        INVENTORY_BUTTON_MESSAGE = 3, SIMPLE_MESSAGE = 4, HINTS_MESSAGE = 5, HINT_PANEL_MESSAGE = 6,
        ENERGY_REFIL_MESSAGE = 7, STORE_ENERGY_MESSAGE = 8)

/// One typed instruction panel of the HUD.
struct InstructionBox {
    PL_RECORD(InstructionBox, instructionBox, instructionText, instructionMode)
    Ref<GameObject> instructionBox;
    Ref<platform::Text> instructionText;
    /// The mode the panel serves.
    InstructionMode instructionMode = InstructionMode::INSTRUCTION_MESSAGE;
};

namespace Pranklore_5 {

/// The level's instruction steps and the HUD's typed instruction label. The current step lives
/// in `Constant::InstructionsCount` across levels.
class InstructionsManager : public Behaviour {
    PL_COMPONENT(InstructionsManager, Behaviour)
    PL_FIELDS(hintTime, instructionsText, instructions)
    PL_METHODS(ShowNextInstruction, ShowCurrentInstruction, ShowTextAtInstruction, ChangeInstructionText)

    /// Total seconds over which an instruction is typed. [Limit: >= 0]
    float hintTime = 1;
    /// The HUD's instruction label.
    Ref<platform::Text> instructionsText;
    /// The level's instruction steps.
    std::vector<std::string> instructions;

    /// Stores the level's instruction list.
    void SetInstructions(std::vector<std::string> list);
    /// Moves the level to step `index`, reports it and types its text. An index outside the
    /// list changes nothing and empties the label.
    void ShowNextInstruction(int index);
    /// Sets the label at once to the current step; empty when the step is not in the list.
    void ShowCurrentInstruction();
    /// Clears the label, stops a typing still running and types `text` over `hintTime`.
    void ShowTextAtInstruction(std::string text);
    /// Sets the label at once.
    void ChangeInstructionText(std::string text);

    void Start() override;
};

}  // namespace Pranklore_5
