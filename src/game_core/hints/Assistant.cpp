#include "game_core/hints/Assistant.h"

#include "game_core/hints/AssistantText.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/level/LevelData.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/UtilityMethods.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Graphic.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/EnemyAI.h"

PL_REGISTER(Assistant)

namespace {

/// The running level's play counter in the teacher's memory, this play included; 0 without one.
int LevelPlays() {
    GameManager* hub = GameManager::Instance.get();
    if (!hub || !hub->enemyAI) return 0;
    const std::vector<int>& counts = hub->enemyAI->levelPlayIterations;
    const int index = Constant::CurrLevel - 1;
    if (index < 0 || index >= static_cast<int>(counts.size())) return 0;
    return counts[static_cast<std::size_t>(index)];
}
}  // namespace

void Assistant::Start() {
    // In a match the cutaway is not the intro of a replayed level.
    if (CentralVariables::GAME_TYPE == CentralVariables::gType::single)
        Invoke("CheckCinematicSkipButtonStatus", skipCinematicWaitTime);
}

void Assistant::Update() {
    if (cinematicHandedBack_ || !CineCam || !CineCam->getReady) return;
    cinematicHandedBack_ = true;
    // Her own intro cutaway may still hold the pupil when the camera's flight ends (a frame early
    // after a retry, where both end together): its end gives the HUD back as the level has it.
    GameManager* hub = GameManager::Instance.get();
    const WayPointMovement* her = hub && hub->neighbourController ? hub->neighbourController->wayPointMovement.get() : nullptr;
    if (hub && hub->mhud && !(her && her != CineCam.get() && her->isCameraEnlarged)) {
        hub->mhud->ToggleHudItems(true);
        ShowIfPresent(hub->mhud->JoyStick, true);
    }
    // The camera first: switching the briefing off ends this component's frames.
    CineCam->gameObject().SetActive(false);
    gameObject().SetActive(false);
}

void Assistant::CheckCinematicSkipButtonStatus() {
    const LevelData* level = level_hub::CurrentLevel();
    if (Constant::CurrLevel == 1 && level && level->IsTutorialLevel) return;
    EnableDisableSkipCinematicButton(LevelPlays() > 1 && level && level->canSkipeCinematic);
}

void Assistant::EnableDisableSkipCinematicButton(bool b) { ShowIfPresent(skipBtn, b); }

void Assistant::SkipCinematic() {
    if (LevelData* level = level_hub::CurrentLevel()) level->ImmediateObjectManipulation();
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->neighbourController)
        if (WayPointMovement* navigator = hub->neighbourController->wayPointMovement.get()) navigator->ReduceCamera();
    // The level's own intro flight belongs to the same opening: the skip ends it too.
    if (CineCam && !CineCam->getReady) CineCam->OnCinematicEnd();
    EnableDisableSkipCinematicButton(false);
}

const std::string* Assistant::LevelSentence() {
    const std::vector<std::string>* table = AssistantText::ForEpisode(Constant::CurrEP);
    if (!table) return nullptr;
    const int index = LevelSpawner::currentLevel - 1;
    // A level past the table has no sentence; reading past it would be out of bounds.
    if (index < 0 || index >= static_cast<int>(table->size())) {
        platform::Log::Error("Assistant: no briefing for level " + std::to_string(LevelSpawner::currentLevel));
        return nullptr;
    }
    return &(*table)[static_cast<std::size_t>(index)];
}

void Assistant::ShowAssistant() {
    ShowIfPresent(Panel, true);
    gameObject().SetActive(true);
    const std::string* sentence = LevelSentence();
    if (sentence && instruction) instruction->text = *sentence;
}

void Assistant::showPanel() { ShowIfPresent(Panel, true); }

Routine Assistant::showTextTypewriter() {
    const std::string* sentence = LevelSentence();
    const std::string text = sentence ? *sentence : std::string();
    if (instruction) instruction->text.clear();
    for (const std::string& letter : Pranklore_5::UtilityMethods::Letters(text)) {
        if (instruction) instruction->text += letter;
        co_await WaitForSeconds{0.05f};
    }
}
