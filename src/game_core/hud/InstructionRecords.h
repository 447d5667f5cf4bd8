#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Text;
}  // namespace platform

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
