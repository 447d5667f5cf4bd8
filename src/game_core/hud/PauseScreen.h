#pragma once

#include "game_core/hud/HudSnapshot.h"
#include "platform/ComponentBase.h"

class MediationHandler;

/// The in-level pause menu, a hidden object of the HUD: enabling it freezes the level, its
/// buttons resume, restart the level through the loading screen or return to the menu.
class PauseScreen : public Behaviour {
    PL_COMPONENT(PauseScreen, Behaviour)
    PL_FIELDS(hudItem, joystick, waitBG, ObjectiveScreen, mediationHandler)
    PL_METHODS(OnResumePressed, OnRetryPressed, OnHomePressed, LoadMenu, LoadGamePlay, LoadEpisode3GamePlay)

    /// The HUD's group of controls, hidden while paused.
    Ref<GameObject> hudItem;
    /// The joystick, shown again on resume.
    Ref<GameObject> joystick;
    /// Waiting backgrounds shown while the next scene loads.
    Ref<GameObject> waitBG, ObjectiveScreen;
    /// The ad interface, found when the screen starts; none in a build without ads.
    Ref<MediationHandler> mediationHandler;

    /// The Resume button, and the back key while paused: gives the level back what the screen
    /// noted when it opened.
    void OnResumePressed();
    /// Restarts the same level through the loading screen.
    void OnRetryPressed();
    /// Returns to the menu 2 s of real time later, still paused: the level left behind the
    /// screen does not go on to be won or lost meanwhile.
    void OnHomePressed();
    void LoadMenu();
    /// Not used by the game's own code.
    void LoadGamePlay();
    /// Not used by the game's own code.
    void LoadEpisode3GamePlay();

    /// Notes what the level shows and lets the pupil do, for Resume to give back. The HUD's
    /// pause press calls it before it puts its own controls away; once the screen is open, the
    /// note of its opening stands.
    void NoteWhatIsShown();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// Switches the canvases of the collectables' labels, collecting them afresh into the
    /// teacher navigator's list so that labels created while paused are included.
    void ToggleCollectableCanvases(bool on);
    /// The teacher's picture-in-picture camera and voice, and the HUD's sound.
    void ToggleTeacherViewAndSounds(bool on);
    void PlayClick();
    Routine LoadMenuAfter(float realSeconds);
    /// Home was pressed: the menu is on its way and the screen's buttons and the back key do nothing.
    bool leaving_ = false;
    /// The time scale found when the screen paused, given back on resume.
    float timeScaleBefore_ = 1;

    /// What the level showed and let the pupil do when the screen opened.
    HudSnapshot shown_;
    void TakeNote();
    void GiveBackWhatWasShown();
};
