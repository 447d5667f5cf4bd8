/*
 * Moves the laptop from screen to screen with delayed calls. A right password leads to the welcome
 * and then the shopping screen, and a payment to the success screen, the success point and the
 * closing. A wrong password swaps the pad for the lock screen and starts a countdown that brings
 * the pad back. The lock's state is kept in isScreenLocked and lockRemainingTime. Delayed calls
 * name their methods in strings, so renaming a method means changing its string too.
 */
#include "game_core/screens/LaptopUIController.h"

#include "game_core/hints/HintSupport.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/UtilityMethods.h"
#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Register.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

PL_REGISTER(LaptopUIController)

void LaptopUIController::OnShow() { OnLaptopShow(); }

void LaptopUIController::OnLaptopShow() {
    LevelBasedUI::OnShow();
    if (passwordScreen && passwordScreen->activeSelf()) RandomizeButtons();
    // A lock of 3 s or less does not close the reopened laptop.
    if (isScreenLocked && lockScreenWait > 3) Invoke("HideLaptop", 2.0f);
}

void LaptopUIController::TogglePasswordScreen(bool b) {
    if (b) RandomizeButtons();
    ShowIfPresent(passwordScreen, b);
}

void LaptopUIController::RandomizeButtons() {
    std::vector<Vector2> places;
    // The places are gathered before any key moves, and both passes skip empty references, so
    // there is one place for each key.
    for (const Ref<platform::Button>& key : buttons)
        if (key) {
            const Vector3 p = key->transform().localPosition();
            places.push_back({p.x, p.y});
        }
    for (const Ref<platform::Button>& key : buttons) {
        if (!key || places.empty()) continue;
        // The upper bound has to be exclusive: with 3 places left the index must be 0, 1 or 2.
        const int index = platform::Random::Range(0, static_cast<int>(places.size()));
        const Vector2 place = places[static_cast<std::size_t>(index)];
        key->transform().SetLocalPosition({place.x, place.y, 0});
        // Removing the place just used keeps two keys from landing on the same spot.
        places.erase(places.begin() + index);
    }
}

void LaptopUIController::TypeInto(const Ref<platform::Text>& label, const std::string& message, float time) {
    if (!label) return;
    // Cleared first so that text from an earlier showing does not linger.
    label->text.clear();
    StartCoroutine(Pranklore_5::UtilityMethods::TypeProceduralText(label, message, time));
}

void LaptopUIController::OnLoginSuccessful() {
    TogglePasswordScreen(false);
    ShowIfPresent(welcomeScreen, true);
    onCorrectPassword.Invoke();
    TypeInto(welcomeScreenText, loginSucessTxt, 1.0f);
    Invoke("ShowShoppingScreen", 2.0f);
}

void LaptopUIController::ShowShoppingScreen() {
    ShowIfPresent(welcomeScreen, false);
    ShowIfPresent(shoppingScreen, true);
}

void LaptopUIController::OnWrongPassword() {
    TogglePasswordScreen(false);
    ShowIfPresent(lockScreen, true);
    isScreenLocked = true;
    // Reset on each wrong entry, because the previous countdown leaves the field at -1.
    lockRemainingTime = lockScreenWait;
    TypeInto(lockScreenText, wrongPasswordTxt, 1.5f);
    onWrongPassword.Invoke();
    Invoke("HideLaptop", 4.0f);
    // The first tick waits 2 s, which leaves the wrong-password text on the label until then. With
    // the default 30 the ticks show 30 down to 0, so an undisturbed countdown brings the pad back
    // 32 s after the wrong entry.
    InvokeRepeating("LockScreenWait", 2.0f, 1.0f);
}

void LaptopUIController::LockScreenWait() {
    if (lockScreenText)
        lockScreenText->text = "Password Screen will be Shown in " + std::to_string(lockRemainingTime) + " seconds";
    if (lockRemainingTime <= 0) {
        ShowIfPresent(lockScreen, false);
        TogglePasswordScreen(true);
        isScreenLocked = false;
        // Ends the repetition; without it each further tick would shuffle the pad again.
        CancelInvoke("LockScreenWait");
    }
    // Lowered after the display and the test, so the first tick shows the full wait and the last
    // one shows 0.
    --lockRemainingTime;
}

void LaptopUIController::OnPaymentSucessful() {
    ShowIfPresent(successfulPayment, true);
    ShowIfPresent(shoppingScreen, false);
    TypeInto(successfulPaymentText, sucessfulPaymentTxt, 4.0f);
    // Two independent authored delays: their values decide whether the point appears before or
    // after the laptop closes.
    Invoke("ShowPoint", timeToShowPoint);
    Invoke("HideLaptop", timeToHideLaptop);
    onPaymentSuccessful.Invoke();
}

void LaptopUIController::ShowPoint() { ShowIfPresent(sucessPoint, true); }

void LaptopUIController::HideLaptop() {
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void LaptopUIController::InstructionsChangeOnEvent() { Invoke("_instructionsChangeOnEvent", waitBeforeInstructionUpdate); }

void LaptopUIController::_instructionsChangeOnEvent() {
    if (hintIndexToUpdate > 0) hint_support::MoveToInstruction(hintIndexToUpdate);
    // Written in both cases: with alterContextUpdation off this turns canUpdateContext on, even if
    // it was off before.
    if (GameManager* hub = GameManager::Instance.get()) hub->canUpdateContext = !alterContextUpdation;
}
