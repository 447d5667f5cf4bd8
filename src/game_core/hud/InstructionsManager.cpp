#include "game_core/hud/InstructionsManager.h"

#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/UtilityMethods.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Graphic.h"

namespace Pranklore_5 {

PL_REGISTER(InstructionsManager)

namespace {
bool InList(const std::vector<std::string>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}
}  // namespace

void InstructionsManager::Start() { Constant::HintCount = 0; }

void InstructionsManager::SetInstructions(std::vector<std::string> list) { instructions = std::move(list); }

void InstructionsManager::ShowNextInstruction(int index) {
    if (index == Constant::InstructionsCount && index != 0) return;
    if (GameManager* hub = GameManager::Instance.get(); hub && !hub->canUpdateContext) return;
    if (!InList(instructions, index)) {
        // An authored index past the list: report it as the callers do and keep the count a valid
        // step, so the later redraws of the current step still find it.
        platform::Log::Error("Exception at instructions");
        ShowTextAtInstruction("");
        return;
    }
    Constant::previousInstructionIndex = Constant::InstructionsCount;
    if (index > 0)
        Constant::LogDesignEvent("GamePlay:Level" + std::to_string(Constant::CurrLevel) + ":Step" +
                                 std::to_string(index) + "_Done");
    Constant::InstructionsCount = index;
    ShowTextAtInstruction(instructions[static_cast<std::size_t>(index)]);
}

void InstructionsManager::ShowCurrentInstruction() {
    if (!instructionsText) return;
    // The count is static, so it may name a step this level's list does not have.
    instructionsText->text = InList(instructions, Constant::InstructionsCount)
                                 ? instructions[static_cast<std::size_t>(Constant::InstructionsCount)]
                                 : std::string();
}

void InstructionsManager::ShowTextAtInstruction(std::string text) {
    if (!instructionsText) return;
    instructionsText->text.clear();
    StopAllCoroutines();
    StartCoroutine(UtilityMethods::TypeProceduralText(instructionsText, std::move(text), hintTime));
}

void InstructionsManager::ChangeInstructionText(std::string text) {
    if (instructionsText) instructionsText->text = std::move(text);
}

}  // namespace Pranklore_5
