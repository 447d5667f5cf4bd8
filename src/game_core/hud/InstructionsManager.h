#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Text.h"

namespace platform {
class Text;
}  // namespace platform

namespace Pranklore_5 {

/// The level's instruction steps and the HUD's typed instruction label. The current step lives
/// in `Constant::InstructionsCount`, which the level builder puts back to the first step.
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
