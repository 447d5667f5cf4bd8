#pragma once

#include <string>
#include <vector>

#include "game_core/screens/LevelBasedUI.h"
#include "platform/ui/Event.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

/// The laptop overlay of some levels: a password pad whose keys change places every time it
/// shows, a lock after a wrong password, a welcome, a shopping and a payment-success screen.
/// The shopping is the level's story and moves no currency; a payment switches on a success
/// point. Which key entry is right is decided by the scene's bindings of the keys.
class LaptopUIController : public LevelBasedUI {
    PL_COMPONENT(LaptopUIController, LevelBasedUI)
    PL_FIELDS(buttons, passwordScreen, welcomeScreen, shoppingScreen, lockScreen, successfulPayment, sucessPoint,
              lockScreenText, welcomeScreenText, successfulPaymentText, lockScreenWait, lockRemainingTime,
              isScreenLocked, alterContextUpdation, sucessfulPaymentTxt, loginSucessTxt, wrongPasswordTxt,
              hintIndexToUpdate, waitBeforeInstructionUpdate, timeToHideLaptop, timeToShowPoint, onWrongPassword,
              onCorrectPassword, onPaymentSuccessful)
    PL_METHODS(TogglePasswordScreen, RandomizeButtons, OnLoginSuccessful, ShowShoppingScreen, OnWrongPassword,
               LockScreenWait, OnPaymentSucessful, ShowPoint, HideLaptop, InstructionsChangeOnEvent,
               _instructionsChangeOnEvent)

    /// The keys of the password pad.
    std::vector<Ref<platform::Button>> buttons;
    Ref<GameObject> passwordScreen, welcomeScreen, shoppingScreen, lockScreen, successfulPayment;
    /// The level object switched on after a payment.
    Ref<GameObject> sucessPoint;
    Ref<platform::Text> lockScreenText, welcomeScreenText, successfulPaymentText;
    /// Seconds of the lock after a wrong password. [Limit: 0 or more]
    int lockScreenWait = 30;
    /// Seconds the lock still runs.
    int lockRemainingTime = 0;
    bool isScreenLocked = false;
    /// After its instruction update the level's instruction stays frozen.
    bool alterContextUpdation = false;
    std::string sucessfulPaymentTxt = "Successfully Donated the toys package to children's organization";
    std::string loginSucessTxt = "Welcome...";
    std::string wrongPasswordTxt = "Wrong Password";
    /// The instruction step the instruction update shows; 0 or less shows none.
    int hintIndexToUpdate = -100;
    float waitBeforeInstructionUpdate = 3;
    /// Delays after a payment, in seconds.
    float timeToHideLaptop = 0, timeToShowPoint = 0;
    platform::Event<> onWrongPassword, onCorrectPassword, onPaymentSuccessful;

    /// Shows the pad, its keys shuffled first, or hides it.
    void TogglePasswordScreen(bool b);
    /// Gives every key a place of the pad drawn at random from the places still free.
    void RandomizeButtons();
    void OnLoginSuccessful();
    void ShowShoppingScreen();
    void OnWrongPassword();
    /// One second of the lock; the pad comes back once it has run out.
    void LockScreenWait();
    void OnPaymentSucessful();
    void ShowPoint();
    /// Closes the laptop when it is showing.
    void HideLaptop();
    /// Moves the level's instruction after `waitBeforeInstructionUpdate`.
    void InstructionsChangeOnEvent();
    void _instructionsChangeOnEvent();

    void OnShow() override;
    /// Runs after the base's show hook: shuffles a showing pad, and a laptop opened during the
    /// lock closes itself 2 s later.
    virtual void OnLaptopShow();

private:
    void TypeInto(const Ref<platform::Text>& label, const std::string& message, float time);
};
