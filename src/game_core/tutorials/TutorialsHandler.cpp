#include "game_core/tutorials/TutorialsHandler.h"

#include <algorithm>

#include "game_core/hints/HintManager.h"
#include "game_core/hud/HUD.h"
#include "game_core/hud/InstructionsManager.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/StoreMenu.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "player/energy/EnergyManager.h"
#include "player/inventory/GameplayStockInventory.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "teacher/routine/WayPointMovement.h"

namespace Pranklore_5 {

PL_REGISTER(TutorialsHandler)

namespace {
using level_hub::Hud;
WayPointMovement* Navigator() {
    GameManager* hub = GameManager::Instance.get();
    return hub ? hub->wayPointMovement.get() : nullptr;
}
/// The movement controller's and the player camera's look controller's active flags.
void SetPlayerControls(bool walks, bool looks) {
    GameManager* hub = GameManager::Instance.get();
    if (!hub) return;
    if (PlayerController* player = hub->playerController.get(); player && player->controller3DExample)
        player->controller3DExample->isActive = walks;
    if (hub->playerCam)
        if (auto* look = hub->playerCam->GetComponent<CameraFollowExample>()) look->isActive = looks;
}
/// Whether the hint panel has a hint left to reveal; without a hint panel there is none.
bool IsHintAvailable() {
    const GameManager* hub = GameManager::Instance.get();
    return hub && hub->hintManager && hub->hintManager->IsHintAvailable();
}
}  // namespace

Tutorial* TutorialsHandler::_currentTutorial() {
    if (current_ < 0 || current_ >= static_cast<int>(tutorials.size())) return nullptr;
    return &tutorials[static_cast<std::size_t>(current_)];
}

void TutorialsHandler::Awake() {
    if (instance && instance.get() != this) platform::Destroy(&instance->gameObject());
    instance = this;
    if (!PreferenceManager::AllTutorialsPerformed()) StartTutorial(startingTutorial);
}

void TutorialsHandler::StartTutorial(TutorialType tutorial) {
    // A level that has ended (won or failed) teaches nothing more: its end put the HUD away, and a
    // step would show its controls again under the end's screen. Every step starts here.
    if (const HUD* hud = Hud(); hud && hud->LevelHasEnded()) return;
    if (tutorial == TutorialType::HINT_TUTORIAL && !IsHintAvailable()) return;
    // Holds the teacher back for the whole step, even when no entry starts.
    if (WayPointMovement* navigator = Navigator()) navigator->remainingTimeToMoveToPlayer = 20000;

    int found = -1;
    for (std::size_t i = 0; i < tutorials.size(); ++i)
        if (tutorials[i].tutorialType == tutorial && !tutorials[i].isCompleted) {
            found = static_cast<int>(i);
            break;
        }
    if (found < 0) return;
    Tutorial& entry = tutorials[static_cast<std::size_t>(found)];

    if (!entry.startLog.empty() && !entry.isStartLogGiven) {
        Constant::LogDesignEvent(entry.startLog);
        entry.isStartLogGiven = true;
    }
    for (const Ref<GameObject>& object : entry.tutorialObjects)
        if (object) object->SetActive(true);
    HUD* hud = Hud();
    if (hud) {
        hud->ShowUIElements(entry.hudElementsToShow);
        hud->FocusElements(entry.hudElementsToFocus);
    }
    // The step's own flags, not the elements the HUD showed, decide whether he walks and looks.
    SetPlayerControls(!entry.stopPlayerMovement, !entry.stopPlayerRotation);
    current_ = found;
    currentTutorial = entry.tutorialType;
    hudOwedAfterLeftStep_ = false;  // the new step shows its own controls
    if (!entry.tutorialText.empty() && hud) {
        hud->HideInstructionPanels();
        hud->ShowInstruction(entry.tutorialText, entry.instructionMode);
    }
    const bool turns = static_cast<bool>(entry.objectToLookAt);
    if (hud && hud->touchControls) hud->touchControls->gameObject().SetActive(!turns);
    StopAllCoroutines();
    if (turns) StartCoroutine(TurnView(entry.objectToLookAt));
}

Routine TutorialsHandler::TurnView(Ref<GameObject> target) {
    GameManager* hub = GameManager::Instance.get();
    if (!hub || !hub->playerCam || !target) co_return;
    Ref<GameObject> camera = hub->playerCam;
    Transform* pivotTransform = camera->transform().parent();
    if (!pivotTransform) co_return;
    Ref<GameObject> pivot(&pivotTransform->gameObject());
    // The goal is fixed when the step starts.
    const Quaternion goal = Quat::LookRotation(target->transform().position() - camera->transform().position());
    bool first = true;
    for (;;) {
        co_await EndOfFrame{};
        if (!pivot) co_return;
        Transform& t = pivot->transform();
        if (!first) {
            const Vector3 difference = Quat::EulerAngles(goal) - t.eulerAngles();
            if (platform::SqrMagnitude(difference) <= 0.2f) co_return;
        }
        first = false;
        t.SetRotation(Quat::Slerp(t.rotation(), goal, rotationSpeed * Time::deltaTime()));
    }
}

void TutorialsHandler::CompleteTutorial(TutorialType tut) {
    for (Tutorial& entry : tutorials) {
        if (entry.tutorialType != tut) continue;
        if (!entry.completionLog.empty() && !entry.isCompleteLogGiven) {
            Constant::LogDesignEvent(entry.completionLog);
            entry.isCompleteLogGiven = true;
        }
        if (Tutorial* running = _currentTutorial()) {
            if (running->hideObjectsOnCompletion)
                for (const Ref<GameObject>& object : running->tutorialObjects)
                    if (object) object->SetActive(false);
            running->isCompleted = true;
            if (running->isLevelMarkTutorial)
                if (GameManager* hub = GameManager::Instance.get(); hub && hub->levelSpawner)
                    hub->levelSpawner->CheckForTutorialLevel();
        }
    }
    PreferenceManager::SetGivenTutorialPerformed(tut);
    if (HUD* hud = Hud()) {
        hud->HideInstructionPanels();
        if (hud->instructionManager) hud->instructionManager->ShowTextAtInstruction("");
    }
}

void TutorialsHandler::CompleteCurrentTutorial() { CompleteTutorial(currentTutorial); }

void TutorialsHandler::CompleteCurrentTutorials() {
    CompleteTutorial(currentTutorial);
    currentTutorial = TutorialType::NONE;
    if (HUD* hud = Hud()) {
        hud->FocusElements({HUDElementsID::NONE});
        hud->ShowUIElements({HUDElementsID::ALL_ELEMENTS});
        if (hud->instructionManager) hud->instructionManager->ShowCurrentInstruction();
    }
    if (WayPointMovement* navigator = Navigator())
        navigator->remainingTimeToMoveToPlayer = navigator->remainingTimeValue;
    platform::Destroy(&gameObject());
}

void TutorialsHandler::HintTutorialStartHandling() {
    if (!CurrentTutorialIs(TutorialType::HINT_TUTORIAL)) return;
    CompleteTutorial(currentTutorial);
    StartTutorial(TutorialType::REVEAL_HINT_TUTORIAL);
}

void TutorialsHandler::CameraTutorialHandling() {
    CompleteTutorial(currentTutorial);
    StartTutorial(TutorialType::FOOTSTEP_TUTORIAL);
}

void TutorialsHandler::HandlePostPurchaseTutorial() {
    if (!CurrentTutorialIs(TutorialType::ITEM_PURCHASE_TUTORIAL)) return;
    stepCoins = 0;  // spent on the lock pick
    CompleteTutorial(currentTutorial);
    StartTutorial(TutorialType::ITEM_EQUIP_TUTORIAL);
}

void TutorialsHandler::LockPickTutorialCompletionHandling() {
    CompleteTutorial(currentTutorial);
    StartTutorial(TutorialType::USE_ITEM_TUTORIIAL);
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->stockInventory) {
        hub->stockInventory->normalizeInventory();
        hub->stockInventory->gameObject().SetActive(false);
    }
}

void TutorialsHandler::EnergyStoreTutorialHandling() {
    stepCoins = 0;  // spent on the drink
    if (EnergyManager* energy = EnergyManager::Instance.get()) energy->RefillEnergyByDrink(false);
    // Both marks: the step's done-flag, and the flag that lets low energy drink from the stock.
    PreferenceManager::IsEnergyTutorialPlayed(true);
    CompleteTutorial(TutorialType::ENERGY_TUTORIAL);
    // The purchase also ends the running store step, which stores its own done-flag like any step.
    const bool storeStep = currentTutorial != TutorialType::ENERGY_TUTORIAL && currentTutorial != TutorialType::NONE;
    if (storeStep) CompleteTutorial(currentTutorial);
    if (StoreMenu* store = StoreMenu::Instance.get()) {
        ShowIfPresent(store->storeTabsMenu, false);
        store->Toggle_TutorialBlock(false);
        ShowIfPresent(store->tutorialInstructionBox, false);
    }
    if (storeStep) GiveBackHudAfterLeftStep();
}

void TutorialsHandler::StoreTutorialLeftHandling() {
    if (!CurrentTutorialIs(TutorialType::STORE_TUTORIAL)) return;
    const Tutorial* running = _currentTutorial();
    if (!running || running->isCompleted) return;
    TakeBackStepCoins(drinkNotBought);
    CompleteTutorial(currentTutorial);
    if (StoreMenu* store = StoreMenu::Instance.get()) {
        store->Toggle_TutorialBlock(false);
        store->UpdateStats();
    }
    GiveBackHudAfterLeftStep();
}

void TutorialsHandler::StockTrayLeftHandling() {
    if (!CurrentTutorialIs(TutorialType::ITEM_PURCHASE_TUTORIAL) && !CurrentTutorialIs(TutorialType::ITEM_EQUIP_TUTORIAL))
        return;
    const Tutorial* running = _currentTutorial();
    if (!running || running->isCompleted) return;
    // A level on its way out keeps what it had: the next play starts from the store as it is.
    GameManager* hub = GameManager::Instance.get();
    if (!hub || hub->IsDestroyed()) return;
    // These steps show nothing but the tray, and only in the stock tray can they end: closed
    // under her catch it would leave him, after his escape, with no control to go on with.
    TakeBackStepCoins(lockPickNotBought);
    CompleteTutorial(currentTutorial);
    if (hub->stockInventory) hub->stockInventory->normalizeInventory();
    if (StoreMenu* store = StoreMenu::Instance.get()) store->UpdateStats();
    GiveBackHudAfterLeftStep();
}

void TutorialsHandler::GiveCoinsForStep(int price) {
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, "金币", static_cast<float>(price), "Tutorial",
                               platform::EnumName(currentTutorial));
    PreferenceManager::AddToCurrentBalance(price);
    // Given for that purchase alone: a step left without it takes them back.
    stepCoins = price;
}

void TutorialsHandler::TakeBackStepCoins(const std::string& itemId) {
    // Taken back like a spend, never below nothing (a purchase meanwhile may have spent some).
    const int back = std::min(stepCoins, std::max(PreferenceManager::currentBalance, 0));
    stepCoins = 0;
    if (back <= 0) return;
    PreferenceManager::AddToCurrentBalance(-back);
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Sink, "金币", static_cast<float>(back), "Tutorial", itemId);
}

bool TutorialsHandler::LevelHoldsPupil() {
    // Her catch, her cutaway, a level's end and the pause all put the HUD's group away, and each
    // gives its own controls back as it lets him go; time stopped by a panel holds him too.
    const HUD* hud = Hud();
    if (!hud) return false;
    if (hud->isLevelCompleted || hud->isLevelFailed) return true;
    if (hud->HUDITems && !hud->HUDITems->activeInHierarchy()) return true;
    return Time::timeScale() == 0;
}

void TutorialsHandler::Update() {
    if (hudOwedAfterLeftStep_ && !LevelHoldsPupil()) GiveBackHudAfterLeftStep();
}

void TutorialsHandler::GiveBackHudAfterLeftStep() {
    // The store and the stock tray stand open over a level that goes on: she may catch him, or
    // the level end, meanwhile. Whatever holds him then keeps him; the controls come back once
    // it lets him go.
    hudOwedAfterLeftStep_ = LevelHoldsPupil();
    if (hudOwedAfterLeftStep_) return;
    // No step runs until the next point: the HUD is whole again meanwhile, as at a tutorial's end,
    // rather than keeping the store step's few controls up the hall.
    if (HUD* hud = Hud()) {
        hud->FocusElements({HUDElementsID::NONE});
        hud->ShowUIElements({HUDElementsID::ALL_ELEMENTS});
        if (hud->instructionManager) hud->instructionManager->ShowCurrentInstruction();
    }
}

}  // namespace Pranklore_5
