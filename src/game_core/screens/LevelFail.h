#pragma once

#include "platform/ComponentBase.h"

class MediationHandler;

/// The level-fail screen, a copy the HUD creates when the level fails: it shows the popup of
/// the failure reason and leads to a retry of the same level or to the menu.
class LevelFail : public Behaviour {
    PL_COMPONENT(LevelFail, Behaviour)
    PL_FIELDS(prankFailPopup, prankDetectedPopup, waitBG, waitBGSimple, mediationHandler)
    PL_METHODS(OnRetryPressed, OnHomePressed, LoadMenu, LoadGamePlay, LoadEpisode3GamePlay)

    /// The popups of the two reasons; one of them is shown.
    Ref<GameObject> prankFailPopup, prankDetectedPopup;
    /// Taken from the HUD when enabled: the waiting backgrounds shown while a scene loads.
    Ref<GameObject> waitBG, waitBGSimple;
    /// The ad interface, found when the screen is created; none in a build without ads.
    Ref<MediationHandler> mediationHandler;

    /// Builds the same level again through the loading screen.
    void OnRetryPressed();
    /// Back to the menu 2 s later.
    void OnHomePressed();
    void LoadMenu();
    /// Not used by the game's own code.
    void LoadGamePlay();
    /// Not used by the game's own code.
    void LoadEpisode3GamePlay();

    void Awake() override;
    void OnEnable() override;

private:
    /// Waits 2 s of unscaled time, then `LoadMenu`.
    Routine LoadMenuLater();
};
