#pragma once

#include <string>
#include <vector>

#include "game_core/state/TutorialType.h"
#include "game_core/tutorials/TutorialRecords.h"
#include "platform/ComponentBase.h"

namespace Pranklore_5 {

/// Runs a tutorial level's steps, at most one at a time; removes itself when the tutorial ends.
class TutorialsHandler : public Behaviour {
    PL_COMPONENT(TutorialsHandler, Behaviour)
    PL_FIELDS(tutorialsHUD, startingTutorial, tutorials, currentTutorial, rotationSpeed, completeCurrentTutorial)
    PL_METHODS(CompleteCurrentTutorial, CompleteCurrentTutorials, NullifyTutorial, HintTutorialStartHandling,
               CameraTutorialHandling, HandlePostPurchaseTutorial, LockPickTutorialCompletionHandling,
               EnergyStoreTutorialHandling)

    /// The handler of the running level; null when there is none or its tutorial has ended.
    inline static Ref<TutorialsHandler> instance;

    /// The tutorial overlay of the HUD.
    Ref<GameObject> tutorialsHUD;
    /// The step started at creation.
    TutorialType startingTutorial = TutorialType::MOVEMENT_TUTORIAL;
    /// The level's steps, in list order.
    std::vector<Tutorial> tutorials;
    /// The type of the running step; kept through its completion, NONE once the tutorial ends.
    TutorialType currentTutorial = TutorialType::NONE;
    /// Speed factor of the view turn.
    float rotationSpeed = 5;
    /// Carried for the authors; not read.
    bool completeCurrentTutorial = false;

    /// The entry of the running step (the one a completion marks), or null.
    Tutorial* _currentTutorial();

    /// Starts the first open entry of the type; none once the level has ended.
    void StartTutorial(TutorialType tutorial);
    /// Completes the running entry as a step of type `tut` and stores the type's done-flag.
    void CompleteTutorial(TutorialType tut);
    void CompleteCurrentTutorial();
    /// Ends the whole tutorial: the HUD and the teacher's countdown come back and the handler goes.
    void CompleteCurrentTutorials();
    bool CurrentTutorialIs(TutorialType type) const { return currentTutorial == type; }
    void NullifyTutorial() { currentTutorial = TutorialType::NONE; }
    /// HINT_TUTORIAL running: completes it and starts REVEAL_HINT_TUTORIAL.
    void HintTutorialStartHandling();
    /// Completes the running step and starts FOOTSTEP_TUTORIAL.
    void CameraTutorialHandling();
    /// ITEM_PURCHASE_TUTORIAL running: completes it and starts ITEM_EQUIP_TUTORIAL.
    void HandlePostPurchaseTutorial();
    /// Completes whatever step runs and starts USE_ITEM_TUTORIIAL.
    void LockPickTutorialCompletionHandling();
    /// The drink bought in the store tutorial: energy refilled by one drink that is not taken from
    /// the stock, the energy tutorial done, and the store with its blocking and message box closed.
    void EnergyStoreTutorialHandling();
    /// The store closed while its step still runs, the drink not bought: the coins given for it
    /// are taken back and the step ends, the HUD back at once.
    void StoreTutorialLeftHandling();
    /// The stock tray closed while the lock pick's purchase or take-out step still runs (her
    /// catch closes it): the coins given for a pick not bought are taken back and the step ends,
    /// the HUD back once nothing holds the pupil.
    void StockTrayLeftHandling();
    /// The running step pays exactly the price of what it teaches to buy.
    void GiveCoinsForStep(int price);

    /// Coins the running step gave for a purchase and that no purchase has spent yet.
    int stepCoins = 0;
    /// The item ids of the resource events that take those coins back.
    inline static const std::string drinkNotBought = "Drink not bought";
    inline static const std::string lockPickNotBought = "Lock pick not bought";

    void Awake() override;
    void Update() override;

private:
    /// Turns the player's look pivot toward `target`, from the end of this frame on.
    Routine TurnView(Ref<GameObject> target);
    /// A step left before its end (the store step also by its drink): every HUD element back,
    /// now or, while the level holds the pupil, once it lets him go.
    void GiveBackHudAfterLeftStep();
    /// Takes back, as a spend reported under `itemId`, the coins the step gave and no purchase spent.
    void TakeBackStepCoins(const std::string& itemId);
    /// Her catch, her cutaway, the level's end, the pause or a panel that stops time holds him.
    static bool LevelHoldsPupil();
    bool hudOwedAfterLeftStep_ = false;
    int current_ = -1;
};

}  // namespace Pranklore_5
