#pragma once

#include <string>
#include <vector>

#include "game_core/state/CentralVariables.h"
#include "platform/ComponentBase.h"
#include "platform/net/NetworkBehaviour.h"
#include "platform/ui/Event.h"

class CameraFollowExampleMultiplayer;
class ControlsAdapter;
class LevelDataMultiplayer;
class MultiplayerUIController;
namespace platform {
class Text;
struct RuleFinding;
}  // namespace platform

/// The match manager of the online match scene: roles, the avatars and the bot, the match's
/// states, its one end on each client, and the remote calls that carry that end across.
class GameManagerMultiplayer : public platform::net::NetworkBehaviour {
    PL_COMPONENT(GameManagerMultiplayer, platform::net::NetworkBehaviour)
    PL_FIELDS(Status, intrudor, neighbor, trapsParent, Bot, BotClone, spawnPointIntruder, spawnPointNeighbor, CnControls,
              exitColliders, mtraps, mUIControllerMultiplayer, mLevelDataMultiplayer, myCam, mControlsAdapter,
              isLevelComplete, isLevelRematch)
    PL_METHODS(StartGame, SpawnLevel, launchControls, ObjectStolen, PlayerHitTrap, DisableControls, enableControls,
               Toggle_DropBtn, OnOpponentLeft, OnLocalClientDisconnect, SpawnTrapsRemote, ReplayClicked,
               ReplayConfirmationPopup, InvitePopupOkPressed, InvitePopupCancelPressed, IsRematch, WaitForResponse,
               RematchDeclined, startRematch)

    /// The match manager of the running match scene.
    inline static Ref<GameManagerMultiplayer> Instance;

    /// Not used.
    Ref<platform::Text> Status;
    /// The thief avatar's template; its path is the name networked creation uses.
    TemplateRef intrudor;
    /// The teacher avatar's template.
    TemplateRef neighbor;
    /// Parent of the teacher's traps; switched on at match start.
    Ref<GameObject> trapsParent;
    /// The bot teacher's template.
    TemplateRef Bot;
    /// The bot of the current match against the bot.
    Ref<GameObject> BotClone;
    /// Thief spawn points; the first three are drawn from [Limit: at least three].
    std::vector<Ref<Transform>> spawnPointIntruder;
    /// Teacher and bot spawn points; the first three are drawn from [Limit: at least three].
    std::vector<Ref<Transform>> spawnPointNeighbor;
    /// The on-screen joystick and look pad.
    Ref<GameObject> CnControls;
    /// Parent of the exit triggers; off until the gift box is stolen.
    Ref<GameObject> exitColliders;
    /// The teacher's trap spots by trap index, under trapsParent; authored off until armed.
    std::vector<Ref<GameObject>> mtraps;
    /// The match screens.
    Ref<MultiplayerUIController> mUIControllerMultiplayer;
    /// The gift box layout.
    Ref<LevelDataMultiplayer> mLevelDataMultiplayer;
    /// The local follow camera.
    Ref<CameraFollowExampleMultiplayer> myCam;
    /// The local player's avatar adapter.
    Ref<ControlsAdapter> mControlsAdapter;
    /// The match has ended on this client; the end is applied once. A rematch clears it.
    bool isLevelComplete = false;
    /// The current match is a rematch.
    bool isLevelRematch = false;

    /// Assigns the roles (the bot match's player and the room's creator are the thief) and
    /// starts the match-found sequence.
    void StartGame(bool isLocal);
    /// Places the gift boxes and takes the objective text.
    void SpawnLevel();
    /// Creates the avatars (and the bot) and starts the match; nothing once the match has ended.
    void launchControls();
    /// Ends the match once on this client with a winner and a final state.
    void MissionComplete(CentralVariables::MP_MODE pWinner, CentralVariables::Mission_State missionState);
    /// Ends the match on this client with no result, once: the start-up check found it could not
    /// start and gave the fee back. The player is halted, the match screens close to the check's
    /// popup, and the room is left, so the opponent is told at once.
    void CallOff();
    /// The other client's end: applied unless this client has already ended.
    void remoteMissionComplete(int pWinner, int pMissionState);
    /// The gift box is taken: the exits open.
    void ObjectStolen();
    /// A trap caught the local avatar.
    void PlayerHitTrap();
    /// Freezes the local player.
    void DisableControls();
    /// On the teacher's client at the end of the trap selection: each trap spot is armed as its
    /// flag says, and the armed indexes go to the thief's client ("0,3,7"; nothing when none).
    void SpawnTraps(const std::vector<bool>& traplist);
    /// The receiving end on the thief's client, which arms the same trap spots; ignored on the
    /// teacher's. Indexes that are not numbers of this scene's traps are skipped.
    void SpawnTrapsRemote(std::string traps);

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
    /// Unfreezes the local player; in a rematch against the bot also frees him from the last
    /// match's end.
    void enableControls();
    /// Gives back what `DisableControls` froze, and nothing else.
    void GiveBackFrozenControls();
    /// The match HUD has no drop button.
    void Toggle_DropBtn(bool b) { (void)b; }
    /// The opponent left the room: a win for the local role.
    void OnOpponentLeft();
    /// This client lost its connection during play: a win for the other role.
    void OnLocalClientDisconnect();
    /// Puts the own avatar (tagged `tag`) back to the start state of a match.
    void ResetControlsForRematch(const std::string& tag);
    /// 0, 1 or 2 with weights 33, 33 and 32.
    static int DrawSpawnIndex();
    /// Content check: three spawn points per role, since the draw picks among the first three.
    static void CheckAuthoredValues(const platform::Component& manager, std::vector<platform::RuleFinding>& findings);

    void Awake() override;
    /// Subscribes StartGame, OnOpponentLeft and OnLocalClientDisconnect to the connection
    /// manager's events while enabled.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    /// The own end, with no analytics and no relay.
    void ApplyEnd(CentralVariables::MP_MODE pWinner, CentralVariables::Mission_State missionState);
    /// A drawn point of `points`, or null when there is none.
    static Transform* DrawPoint(const std::vector<Ref<Transform>>& points);
    void ToggleControlsObject(bool on);
    platform::ListenerId startGameListener_ = 0, opponentLeftListener_ = 0, disconnectListener_ = 0;
    /// A match (online or against the bot) was found in this scene and its fee taken.
    bool matchBegun_ = false;
    /// This side asked for a rematch and waits for the answer.
    bool awaitingAnswer_ = false;
    /// The other player left this scene's room.
    bool opponentLeft_ = false;
};
