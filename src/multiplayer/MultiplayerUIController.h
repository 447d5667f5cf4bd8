#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class GameManagerMultiplayer;
class ControlsAdapter;

/// The match screens: HUD group, pause panel, crosshair and the one interact button.
class MultiplayerUIController : public Behaviour {
    PL_COMPONENT(MultiplayerUIController, Behaviour)
    PL_FIELDS(gameModePopup, LevelWinScreen, LevelFailScreen, LevelDrawScreen, PauseScreenMultiplayer, HUDItems,
              NotEnoughCoins, ReplayConfirmationPopup, ResponsePopup, Caution, DoorOpenCloseButton, crosshairImage, crosshairChild1, crosshairChild2,
              normalCrosshairColor, focusedCrosshairColor, normalSize, focusedSize, crosshairTransitionTime,
              ThiefSecondaryCamera, NeighbourSecondaryCamera, levelTime, gameManagerMultiplayer, mControlAdapter,
              isCrossHairFocused)
    PL_METHODS(OnPauseBtnPressed, ChangeCrossHairToHighlightedModeMultiplayer, Toggle_Interact_Btn, Toggle_DropBtn,
               DisableControls, ShowReplayConfirmationPopup, ShowResponsePopup, RematchAccepted)

    /// The objective popup, opened again by a rematch.
    Ref<GameObject> gameModePopup;
    /// The result screens, each with its rematch panel.
    Ref<GameObject> LevelWinScreen, LevelFailScreen, LevelDrawScreen;

    Ref<GameObject> PauseScreenMultiplayer;
    /// The in-match HUD group.
    Ref<GameObject> HUDItems;
    /// The rematch's coin shortfall popup, its invitation popup and the popup that says the
    /// invitation was declined or not answered.
    Ref<GameObject> NotEnoughCoins, ReplayConfirmationPopup, ResponsePopup;
    /// The blinking caution to escape, shown once the gift box is taken.
    Ref<GameObject> Caution;
    /// The one interact button, for doors and the gift box.
    Ref<platform::Button> DoorOpenCloseButton;
    Ref<platform::Image> crosshairImage, crosshairChild1, crosshairChild2;
    Color normalCrosshairColor{1, 1, 1, 1};
    Color focusedCrosshairColor{1, 0, 0, 1};
    float normalSize = 1;
    float focusedSize = 1.5f;
    /// Not used.
    float crosshairTransitionTime = 0.5f;
    /// The opponent-view cameras.
    Ref<GameObject> ThiefSecondaryCamera, NeighbourSecondaryCamera;
    /// Remaining match seconds.
    int levelTime = 0;
    Ref<GameManagerMultiplayer> gameManagerMultiplayer;
    /// The local avatar's adapter.
    Ref<ControlsAdapter> mControlAdapter;
    bool isCrossHairFocused = false;

    /// Freezes the local controls and opens the match pause panel.
    void OnPauseBtnPressed();
    /// Focused or normal crosshair; a repeat of the current mode changes nothing.
    void ChangeCrossHairToHighlightedModeMultiplayer(bool b);
    void Toggle_Interact_Btn(bool b);
    /// The match HUD has no drop button.
    void Toggle_DropBtn(bool b) { (void)b; }
    void DisableControls();
    /// The rematch invitation popup on.
    void ShowReplayConfirmationPopup();
    void ShowResponsePopup();
    /// Closes the invitation and the results and puts the avatars' looks back for the rematch.
    void RematchAccepted();
};
