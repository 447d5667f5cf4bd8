#pragma once

#include <string>

#include "platform/ComponentBase.h"

namespace platform {
class Text;
}

/// The rematch panel on the match's win, lose and draw screens: for `disableTimer` seconds a
/// shrinking bar lets the player ask the other player for a rematch in the same room, for
/// another entry fee.
class LevelCompleteFailMultiplayer : public Behaviour {
    PL_COMPONENT(LevelCompleteFailMultiplayer, Behaviour)
    PL_FIELDS(disabledFormRematchBtn, Filler, SendingInviteText, RematchBtn, NotEnoughCoinsPopup, disableTimer,
              Cinematic, isInternetAvailable, ErrorPanel, errorText, connectivityProbePage)
    PL_METHODS(OnRematchPressed)

    /// The greyed rematch button, shown once the window has closed.
    Ref<GameObject> disabledFormRematchBtn;
    /// The shrinking time bar.
    Ref<GameObject> Filler;
    /// Says the invitation is being sent.
    Ref<GameObject> SendingInviteText;
    /// The live rematch button.
    Ref<GameObject> RematchBtn;
    /// Shown when the balance is below the fee.
    Ref<GameObject> NotEnoughCoinsPopup;
    /// Seconds the rematch can be asked for. [Limit: > 0]
    float disableTimer = 10;
    /// The caught scene, switched off when the panel opens.
    Ref<GameObject> Cinematic;
    /// The last probe's result.
    bool isInternetAvailable = false;
    /// Shown when the internet is down.
    Ref<GameObject> ErrorPanel;
    Ref<platform::Text> errorText;
    /// The public page the internet probe asks for.
    std::string connectivityProbePage = "https://www.example.com/";

    /// The bar's full-width scale.
    static constexpr Vector3 kFullBar{3.1f, 1, 1};

    /// The error panel's text; setting it also writes errorText.
    const std::string& errorMessage() const { return _errorMessage; }
    void SetErrorMessage(std::string message);

    /// The rematch button: checks the fee and the internet, then asks for the rematch.
    void OnRematchPressed();
    /// True while the rematch can still be asked for.
    bool windowOpen() const { return windowOpen_; }

    /// Opens the window: the full bar starts to shrink.
    void OnEnable() override;
    /// Puts the panel back as it first shows.
    void OnDisable() override;

private:
    Routine CloseWindowAfter(float seconds);
    void FullBar();
    std::string _errorMessage;
    bool windowOpen_ = false;
    RoutineHandle windowRoutine_;
};
