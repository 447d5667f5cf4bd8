#pragma once

#include <string>
#include <vector>

#include "game_core/state/CentralVariables.h"
#include "platform/ComponentBase.h"

class MultiplayerUIController;
class ControlsAdapter;

/// The match manager of the online match scene.
class GameManagerMultiplayer : public Behaviour {
    PL_COMPONENT(GameManagerMultiplayer, Behaviour)
    PL_FIELDS(trapsParent, CnControls, exitColliders, mtraps, mUIControllerMultiplayer, mControlsAdapter,
              isLevelComplete, isLevelRematch)
    PL_METHODS(DisableControls, SpawnTrapsRemote, PlayerHitTrap, ReplayClicked, ReplayConfirmationPopup,
               InvitePopupOkPressed, InvitePopupCancelPressed, IsRematch, WaitForResponse, RematchDeclined,
               startRematch)

    /// The match manager of the running match scene.
    inline static Ref<GameManagerMultiplayer> Instance;

    Ref<GameObject> trapsParent;
    /// The on-screen joystick and look pad.
    Ref<GameObject> CnControls;
    /// Parent of the exit triggers; off until the gift box is stolen.
    Ref<GameObject> exitColliders;
    /// The teacher's trap spots by trap index, under trapsParent; authored off until armed.
    std::vector<Ref<GameObject>> mtraps;
    /// The match screens.
    Ref<MultiplayerUIController> mUIControllerMultiplayer;
    /// The local player's avatar adapter.
    Ref<ControlsAdapter> mControlsAdapter;
    /// The match has ended on this client.
    bool isLevelComplete = false;
    bool isLevelRematch = false;

    /// Ends the match once on this client with a winner and a final state.
    void MissionComplete(CentralVariables::MP_MODE pWinner, CentralVariables::Mission_State missionState);
    /// Freezes the local player.
    void DisableControls();
    /// On the teacher's client at the end of the trap selection: each trap spot is armed as its
    /// flag says, and the armed indexes go to the thief's client ("0,3,7"; nothing when none).
    void SpawnTraps(const std::vector<bool>& traplist);
    /// The receiving end on the thief's client, which arms the same trap spots; ignored on the
    /// teacher's. Indexes that are not numbers of this scene's traps are skipped.
    void SpawnTrapsRemote(std::string traps);
    /// The thief walked into a trap here: the own avatar is stunned.
    void PlayerHitTrap();

    /// Seconds the asking player waits for the answer to a rematch.
    static constexpr float kRematchAnswerSeconds = 15;
    /// The rematch panel asks: against the bot the rematch starts at once; online the other
    /// player is invited and the answer is awaited.
    void ReplayClicked();
    /// The invitation arrived: the invitation popup opens.
    void ReplayConfirmationPopup();
    /// Accepting (and a bot rematch): starts the rematch, or without the fee answers no.
    void InvitePopupOkPressed();
    /// Declining: answers no and goes back to the menu.
    void InvitePopupCancelPressed();
    /// The other player's answer, on the asking client.
    void IsRematch(bool response);
    /// No answer in time: the response popup shows and the room stays.
    void WaitForResponse();
    /// A "no": the response popup shows, the controls freeze and the room is left.
    void RematchDeclined();
    /// Both clients: charges the fee and plays the match again in the same scene.
    void startRematch();

    void Awake() override;
};
