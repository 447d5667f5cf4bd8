#include "multiplayer/GameManagerMultiplayer.h"

#include <charconv>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "multiplayer/AnimController.h"
#include "multiplayer/CameraFollowExampleMultiplayer.h"
#include "multiplayer/CommonMethods.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "multiplayer/InteractableMultiplayer.h"
#include "multiplayer/InteractionWithViewMultiplayer.h"
#include "multiplayer/LevelDataMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "multiplayer/PhotonConnectionManager.h"
#include "multiplayer/PhotonEventHandler.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "platform/input/TouchPad.h"
#include "platform/net/NetService.h"
#include "platform/net/NetworkTransformView.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "teacher/routine/WayPoint.h"
#include "teacher/routine/WayPointMovement.h"

PL_REGISTER(GameManagerMultiplayer)

namespace {
using MP_MODE = CentralVariables::MP_MODE;
using Mission_State = CentralVariables::Mission_State;

// The length of a match, seconds.
constexpr int kMatchSeconds = 300;

/// A mode or state number that came over the network, checked against its enumeration.
template <typename E>
bool GameManagerMultiplayerFromWire(int value, int last, E& out) {
    if (value < 0 || value > last) return false;
    out = static_cast<E>(value);
    return true;
}
}  // namespace

void GameManagerMultiplayer::Awake() {
    Instance = this;
    if (platform::net::NetworkView* view = networkView())
        view->SetRpcHandler("remoteMissionComplete",
                            [self = Ref<GameManagerMultiplayer>(this)](const platform::net::NetArgs& args,
                                                                       const platform::net::RpcInfo&) {
                                const int* winner = args.size() == 2 ? std::get_if<int>(&args[0]) : nullptr;
                                const int* state = args.size() == 2 ? std::get_if<int>(&args[1]) : nullptr;
                                if (!self || !winner || !state) {
                                    platform::Log::Warning("remoteMissionComplete: wrong arguments, ignored");
                                    return;
                                }
                                self->remoteMissionComplete(*winner, *state);
                            });
}

void GameManagerMultiplayer::OnEnable() {
    const Ref<GameManagerMultiplayer> self(this);
    startGameListener_ = PhotonEventHandler::startGame.AddListener([self](bool isLocal) {
        if (self) self->StartGame(isLocal);
    });
    opponentLeftListener_ = PhotonEventHandler::OpponentLeft.AddListener([self] {
        if (self) self->OnOpponentLeft();
    });
    disconnectListener_ = PhotonEventHandler::ConnectionDisconnected.AddListener([self] {
        if (self) self->OnLocalClientDisconnect();
    });
}

void GameManagerMultiplayer::OnDisable() {
    PhotonEventHandler::startGame.RemoveListener(startGameListener_);
    PhotonEventHandler::OpponentLeft.RemoveListener(opponentLeftListener_);
    PhotonEventHandler::ConnectionDisconnected.RemoveListener(disconnectListener_);
}

void GameManagerMultiplayer::Start() {
    CentralVariables::GAME_MODE = MP_MODE::None;
    // A match left in play (home from the pause of a bot match) must not count as in play in
    // the next scene's search.
    CentralVariables::Curr_Mission_State = Mission_State::PreLaunch;
}

void GameManagerMultiplayer::StartGame(bool isLocal) {
    // One match a scene: a join that arrives once the bot match has begun (in its very frame,
    // before the closed room reached the server) is refused, and the joiner left alone in
    // the room; the fee was taken once.
    if (matchBegun_) {
        platform::Log::Warning(std::string("GameManagerMultiplayer: a match has begun; the ") +
                               (isLocal ? "bot match" : "online match") + " is refused");
        if (!isLocal && CentralVariables::isLocalMultiplayer)
            if (PhotonConnectionManager* connection = PhotonConnectionManager::instance.get())
                connection->DisableConnection();
        return;
    }
    matchBegun_ = true;
    CentralVariables::isLocalMultiplayer = isLocal;
    Constant::LogDesignEvent(isLocal ? "Multiplayer:Connect:BotFound" : "Multiplayer:Connect:MatchFound");
    if (isLocal || platform::net::NetService::Current().IsMasterClient()) {
        CentralVariables::GAME_MODE = MP_MODE::Theif;
        CommonMethods::Log("theif");
    } else {
        CentralVariables::GAME_MODE = MP_MODE::Neighbor;
        CommonMethods::Log("neighbor");
    }
    if (mUIControllerMultiplayer) mUIControllerMultiplayer->MatchFound();
}

void GameManagerMultiplayer::SpawnLevel() {
    CentralVariables::MISSION_OBJECTIVE = mLevelDataMultiplayer ? mLevelDataMultiplayer->SpawnLevel() : std::string();
}

void GameManagerMultiplayer::CheckAuthoredValues(const platform::Component& c,
                                                 std::vector<platform::RuleFinding>& findings) {
    const auto& m = static_cast<const GameManagerMultiplayer&>(c);
    const auto check = [&](const std::vector<Ref<Transform>>& points, const char* field) {
        int set = 0;
        for (std::size_t i = 0; i < points.size() && i < 3; ++i) set += points[i] ? 1 : 0;
        if (set < 3)
            findings.push_back({std::string("GameManagerMultiplayer.") + field,
                                "needs three spawn points (the draw picks one of the first three), has " +
                                    std::to_string(set)});
    };
    check(m.spawnPointIntruder, "spawnPointIntruder");
    check(m.spawnPointNeighbor, "spawnPointNeighbor");
}

int GameManagerMultiplayer::DrawSpawnIndex() { return Random::Range(0, 98) / 33; }

Transform* GameManagerMultiplayer::DrawPoint(const std::vector<Ref<Transform>>& points) {
    const auto index = static_cast<std::size_t>(DrawSpawnIndex());
    if (index < points.size() && points[index]) return points[index].get();
    platform::Log::Warning("GameManagerMultiplayer: no spawn point " + std::to_string(index));
    return nullptr;
}

void GameManagerMultiplayer::ToggleControlsObject(bool on) {
    if (CnControls) CnControls->SetActive(on);
    // The look pad and the run button stand in the level HUD beside the stick (the run button in
    // its item group, which the match leaves only it): they go and come back with the stick, or
    // a press of them at the result would still turn him or set him running.
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->mhud) {
        if (hub->mhud->touchControls) hub->mhud->touchControls->gameObject().SetActive(on);
        if (hub->mhud->HUDITems) hub->mhud->HUDITems->SetActive(on);
    }
    // A run held as its button goes is let go: the release can no longer reach the button.
    if (!on && mControlsAdapter) mControlsAdapter->SprintEnd();
}

void GameManagerMultiplayer::launchControls() {
    // A match that ended before it began (the opponent left during the start count) stays over.
    if (isLevelComplete) {
        platform::Log::Debug("GameManagerMultiplayer: the match has ended and is not started");
        return;
    }
    platform::World& w = world();
    platform::net::NetService& net = platform::net::NetService::Current();
    const bool bot = CentralVariables::isLocalMultiplayer;
    // Off and on again restarts the joystick components.
    ToggleControlsObject(true);
    ToggleControlsObject(false);
    ToggleControlsObject(true);

    if (CentralVariables::GAME_MODE == MP_MODE::Neighbor) {
        Transform* point = DrawPoint(spawnPointNeighbor);
        if (isLevelRematch) {
            ResetControlsForRematch(Constant::TAG::ENEMY);
            if (mControlsAdapter && mControlsAdapter->player && point)
                mControlsAdapter->player->transform().SetPosition(point->position());
            if (mControlsAdapter) mControlsAdapter->DisableMesh();
        } else if (point) {
            GameObject* avatar = net.Instantiate(w, neighbor.path, point->position(), point->rotation(), 0);
            if (!avatar) platform::Log::Error("GameManagerMultiplayer: the teacher avatar was not created");
            else if (auto* adapter = avatar->GetComponent<ControlsAdapter>()) mControlsAdapter = adapter;
        }
        Constant::LogDesignEvent("Multiplayer:MatchStart:Teacher");
    } else if (CentralVariables::GAME_MODE == MP_MODE::Theif) {
        Transform* point = DrawPoint(spawnPointIntruder);
        if (isLevelRematch) {
            if (myCam) myCam->gameObject().SetActive(true);
            if (GameObject* player = w.FindWithTag(Constant::TAG::PLAYER))
                if (auto* scanner = player->GetComponent<InteractionWithViewMultiplayer>())
                    scanner->Toggle_CheckingWith_View(true);
            ResetControlsForRematch(Constant::TAG::PLAYER);
            if (mControlsAdapter && mControlsAdapter->player && point)
                mControlsAdapter->player->transform().SetPosition(point->position());
            if (mControlsAdapter) mControlsAdapter->DisableMesh();
        } else if (point) {
            GameObject* avatar = bot ? w.Instantiate(intrudor.path, point->position(), point->rotation())
                                     : net.Instantiate(w, intrudor.path, point->position(), point->rotation(), 0);
            if (!avatar) platform::Log::Error("GameManagerMultiplayer: the thief avatar was not created");
            else if (auto* adapter = avatar->GetComponent<ControlsAdapter>()) mControlsAdapter = adapter;
        }
        Constant::LogDesignEvent(bot ? "Multiplayer:BotMatchStart:Theif" : "Multiplayer:MatchStart:Theif");
    }

    PreferenceManager::setPlayedMultiplayer();
    if (trapsParent) trapsParent->SetActive(true);
    isLevelComplete = false;
    if (myCam) myCam->transform().SetLocalRotation(Quaternion{1, 0, 0, 0});
    CentralVariables::Curr_Mission_State = Mission_State::Started;

    if (bot) {
        if (isLevelRematch) {
            if (BotClone) w.Destroy(BotClone.get());
            // The last bot's catch failed the level through the HUD; this match can fail anew.
            if (HUD* hud = w.FindObjectOfType<HUD>()) hud->isLevelFailed = false;
        }
        if (Transform* point = DrawPoint(spawnPointNeighbor)) {
            BotClone = w.Instantiate(Bot.path, point->position(), point->rotation());
            if (BotClone) {
                BotClone->SetActive(true);
                if (auto* route = BotClone->GetComponent<WayPointMovement>()) {
                    route->Init(2);
                    // Her roaming point is placed in the world, not carried along with her.
                    if (!route->wayPointsData.empty() && route->wayPointsData[0])
                        route->wayPointsData[0]->transform().SetParent(nullptr);
                }
            } else {
                platform::Log::Error("GameManagerMultiplayer: the bot teacher was not created");
            }
        }
    }
    if (mUIControllerMultiplayer) {
        if (isLevelRematch && mControlsAdapter && mControlsAdapter->isAlreadySit) mUIControllerMultiplayer->OnStandPressed();
        mUIControllerMultiplayer->StartGameplay(kMatchSeconds);
    }
    ToggleControlsObject(false);
    ToggleControlsObject(true);
}

void GameManagerMultiplayer::ResetControlsForRematch(const std::string& tag) {
    platform::World& w = world();
    GameObject* player = w.FindWithTag(Constant::TAG::PLAYER);
    if (player)
        if (auto* sync = player->GetComponent<platform::net::NetworkTransformView>()) sync->SetEnabled(true);
    if (GameObject* caughtView = w.FindWithTag(Constant::TAG::INTRUDER_CAMERA))
        if (auto* camera = caughtView->GetComponent<platform::Camera>()) camera->SetEnabled(false);
    if (GameObject* own = w.FindWithTag(tag))
        if (auto* anim = own->GetComponent<AnimController>()) anim->setAnim(AnimController::AnimState::IDLE);
    if (GameObject* box = w.FindWithTag(Constant::TAG::GIFT_BOX_IN_THIEF_HAND))
        if (auto* mesh = box->GetComponent<platform::MeshRenderer>()) mesh->SetEnabled(false);
    if (player)
        if (auto* anim = player->GetComponent<AnimController>()) anim->setHandAnim(false);
}

void GameManagerMultiplayer::ApplyEnd(MP_MODE pWinner, Mission_State missionState) {
    ToggleControlsObject(false);
    isLevelComplete = true;
    CentralVariables::Curr_Mission_State = missionState;
    if (mControlsAdapter) {
        if (mControlsAdapter->player) mControlsAdapter->player->Movement(0, 0);
        mControlsAdapter->SprintEnd();
    }
    DisableControls();
    if (mUIControllerMultiplayer) mUIControllerMultiplayer->LevelWinLose(pWinner, missionState);
}

void GameManagerMultiplayer::MissionComplete(MP_MODE pWinner, Mission_State missionState) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopSound(SoundManager::SoundEfect::RUNNING);
    if (isLevelComplete) return;
    const bool bot = CentralVariables::isLocalMultiplayer;
    if (isLevelRematch) Constant::LogDesignEvent(bot ? "Multiplayer:Bot:Rematch:End" : "Multiplayer:Rematch:End");
    if (missionState == Mission_State::TimeUp)
        Constant::LogDesignEvent(bot ? "Multiplayer:Bot:MatchDraw" : "Multiplayer:MatchDraw");
    else
        Constant::LogDesignEvent(std::string(bot ? "Multiplayer:BotMatchEnd:" : "Multiplayer:MatchEnd:") +
                                 platform::EnumName(pWinner) + ":" + platform::EnumName(missionState));
    ApplyEnd(pWinner, missionState);
    if (missionState != Mission_State::Left && !bot)
        CommonMethods::Call_RPC(networkView(), "remoteMissionComplete", platform::net::RpcTarget::AllViaServer,
                                {static_cast<int>(pWinner), static_cast<int>(missionState)});
}

void GameManagerMultiplayer::CallOff() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopSound(SoundManager::SoundEfect::RUNNING);
    if (isLevelComplete) return;
    ToggleControlsObject(false);
    isLevelComplete = true;
    // Over for this player: neither a leave nor a lost connection makes a result of it later.
    CentralVariables::Curr_Mission_State = Mission_State::Left;
    if (mControlsAdapter) {
        if (mControlsAdapter->player) mControlsAdapter->player->Movement(0, 0);
        mControlsAdapter->SprintEnd();
    }
    DisableControls();
    if (mUIControllerMultiplayer) mUIControllerMultiplayer->MatchCalledOff();
    if (PhotonConnectionManager* connection = PhotonConnectionManager::instance.get()) connection->DisableConnection();
}

void GameManagerMultiplayer::remoteMissionComplete(int pWinner, int pMissionState) {
    if (isLevelComplete) return;
    MP_MODE winner{};
    Mission_State state{};
    // The values come from the other client: a number outside the enumerations is no end.
    if (!GameManagerMultiplayerFromWire(pWinner, static_cast<int>(MP_MODE::None), winner) ||
        !GameManagerMultiplayerFromWire(pMissionState, static_cast<int>(Mission_State::Left), state)) {
        platform::Log::Warning("remoteMissionComplete: unknown winner or state, ignored");
        return;
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopSound(SoundManager::SoundEfect::RUNNING);
    ApplyEnd(winner, state);
}

void GameManagerMultiplayer::ObjectStolen() {
    if (exitColliders) exitColliders->SetActive(true);
}

void GameManagerMultiplayer::PlayerHitTrap() {
    if (mControlsAdapter) mControlsAdapter->PlayerStuckInTrap();
}

void GameManagerMultiplayer::OnOpponentLeft() {
    opponentLeft_ = true;
    MissionComplete(CentralVariables::GAME_MODE, Mission_State::Left);
    // An invitation to a rematch from a player who has left leads to no match: it closes, and
    // the player is told, before any fee is taken.
    if (mUIControllerMultiplayer && mUIControllerMultiplayer->ReplayConfirmationPopup &&
        mUIControllerMultiplayer->ReplayConfirmationPopup->activeSelf())
        mUIControllerMultiplayer->RematchAskerLeft();
}


void GameManagerMultiplayer::OnLocalClientDisconnect() {
    // A match against the bot needs no connection (the flag tells of this scene's match only
    // once one has begun: before, it may still be the last scene's).
    if (matchBegun_ && CentralVariables::isLocalMultiplayer) return;
    if (CentralVariables::Curr_Mission_State != Mission_State::Started) {
        // Lost between the match found (its fee taken) and its start: the versus intro, the
        // objective count, the trap choice or a rematch's count. Left to run, the start would
        // make no avatar (no room to make it in) and play five minutes of nothing for the
        // fee, so the match ends here for this player as the start-up check ends one that
        // could not start: the fee back and its popup. The other side hears of the leave. A
        // player who hung up himself (Cancel) is on his way out instead.
        const PhotonConnectionManager* connection = PhotonConnectionManager::instance.get();
        if (!connection || !connection->connectionLost()) return;
        // Before any match: a host waiting for his friend in a private room, whose room went
        // with the connection, would wait for nobody.
        if (!matchBegun_) {
            if (mUIControllerMultiplayer) mUIControllerMultiplayer->WaitingConnectionLost();
            return;
        }
        if (isLevelComplete) return;
        // It ends the match through the one place a match is called off (CallOff).
        if (mUIControllerMultiplayer) mUIControllerMultiplayer->MatchCouldNotStart();
        return;
    }
    MissionComplete(CentralVariables::GAME_MODE == MP_MODE::Neighbor ? MP_MODE::Theif : MP_MODE::Neighbor,
                    Mission_State::Left);
}

void GameManagerMultiplayer::OnApplicationPause(bool paused) {
    const std::string role = CentralVariables::GAME_MODE == MP_MODE::None
                                 ? std::string("Connecting")
                                 : std::string(platform::EnumName(CentralVariables::GAME_MODE));
    Constant::LogDesignEvent(std::string("Multiplayer:") + (paused ? "ApplicationPause" : "ApplicationResume") +
                             ":RealGameplay:" + role);
}

void GameManagerMultiplayer::DisableControls() {
    if (!mControlsAdapter) return;
    mControlsAdapter->DisablePlayerControls = true;
    ToggleControlsObject(false);
    if (!mUIControllerMultiplayer) return;
    const Ref<GameObject>& opponentView = CentralVariables::GAME_MODE == MP_MODE::Theif
                                              ? mUIControllerMultiplayer->NeighbourSecondaryCamera
                                              : mUIControllerMultiplayer->ThiefSecondaryCamera;
    if (opponentView)
        if (auto* camera = opponentView->GetComponent<platform::Camera>()) camera->SetEnabled(false);
}

void GameManagerMultiplayer::GiveBackFrozenControls() {
    if (!mControlsAdapter) return;
    mControlsAdapter->DisablePlayerControls = false;
    ToggleControlsObject(true);
}

void GameManagerMultiplayer::enableControls() {
    if (!mControlsAdapter) return;
    GiveBackFrozenControls();
    if (!isLevelRematch || !CentralVariables::isLocalMultiplayer) return;
    platform::World& w = world();
    if (auto* movement = w.FindObjectOfType<Controller3DExampleMultiplayer>()) movement->SetEnabled(true);
    if (auto* body = w.FindObjectOfType<platform::CharacterController>()) body->SetEnabled(true);
    if (HUD* hud = w.FindObjectOfType<HUD>()) hud->EnableControls();
    Constant::LevelWinFailDone = false;
}

// --- the teacher's traps ------------------------------------------------------------------------

void GameManagerMultiplayer::SpawnTraps(const std::vector<bool>& traplist) {
    std::string armed;
    for (std::size_t i = 0; i < mtraps.size(); ++i) {
        const bool on = i < traplist.size() && traplist[i];
        if (mtraps[i]) mtraps[i]->SetActive(on);
        if (!on) continue;
        if (!armed.empty()) armed += ",";
        armed += std::to_string(i);
    }
    if (armed.empty()) return;
    CommonMethods::Call_RPC(networkView(), "SpawnTrapsRemote", platform::net::RpcTarget::Others, {armed});
}

void GameManagerMultiplayer::SpawnTrapsRemote(std::string traps) {
    if (CentralVariables::GAME_MODE != CentralVariables::MP_MODE::Theif) return;
    platform::Log::Debug(traps);
    std::vector<bool> armed(mtraps.size(), false);
    std::size_t start = 0;
    while (start <= traps.size()) {
        std::size_t end = traps.find(',', start);
        if (end == std::string::npos) end = traps.size();
        const std::string_view token(traps.data() + start, end - start);
        std::size_t index = 0;
        const auto [last, error] = std::from_chars(token.data(), token.data() + token.size(), index);
        // The text comes from the other client: only a whole number of one of our traps counts.
        if (error == std::errc{} && last == token.data() + token.size() && !token.empty() && index < armed.size())
            armed[index] = true;
        else
            platform::Log::Warning("SpawnTrapsRemote: no trap \"" + std::string(token) + "\" in this scene");
        start = end + 1;
    }
    for (std::size_t i = 0; i < mtraps.size(); ++i)
        if (mtraps[i]) mtraps[i]->SetActive(armed[i]);
}

// --- the rematch --------------------------------------------------------------------------------

void GameManagerMultiplayer::ReplayClicked() {
    if (CentralVariables::isLocalMultiplayer) {
        InvitePopupOkPressed();
        return;
    }
    CommonMethods::Call_RPC(networkView(), "ReplayConfirmationPopup", platform::net::RpcTarget::Others);
    awaitingAnswer_ = true;
    Invoke("WaitForResponse", kRematchAnswerSeconds);
}

void GameManagerMultiplayer::ReplayConfirmationPopup() {
    Constant::LogDesignEvent("Multiplayer:Rematch:InviteReceived");
    if (mUIControllerMultiplayer) mUIControllerMultiplayer->ShowReplayConfirmationPopup();
}

void GameManagerMultiplayer::InvitePopupOkPressed() {
    // The asker is gone (a room is never rejoined): there is no rematch to pay for.
    if (!CentralVariables::isLocalMultiplayer && opponentLeft_) {
        if (mUIControllerMultiplayer) mUIControllerMultiplayer->RematchAskerLeft();
        return;
    }
    if (PreferenceManager::GetCurrentBalance() < Constant::MultiplayerFees) {
        Constant::LogDesignEvent("Multiplayer:Rematch:Declined:NotEnoughCoins");
        CommonMethods::Call_RPC(networkView(), "IsRematch", platform::net::RpcTarget::Others, {false});
        if (mUIControllerMultiplayer) ShowIfPresent(mUIControllerMultiplayer->NotEnoughCoins, true);
        return;
    }
    if (!CentralVariables::isLocalMultiplayer) {
        Constant::LogDesignEvent("Multiplayer:Rematch:Accepted");
        CommonMethods::Call_RPC(networkView(), "IsRematch", platform::net::RpcTarget::Others, {true});
    }
    startRematch();
}

void GameManagerMultiplayer::InvitePopupCancelPressed() {
    Constant::LogDesignEvent("Multiplayer:Rematch:Declined");
    CommonMethods::Call_RPC(networkView(), "IsRematch", platform::net::RpcTarget::Others, {false});
    DisableControls();
    if (PhotonConnectionManager* connection = PhotonConnectionManager::instance.get()) connection->DisableConnection();
    if (mUIControllerMultiplayer) mUIControllerMultiplayer->OnHomePressed();
    else SceneManager::LoadScene(Constant::SCENE::MAIN_MENU);
}

void GameManagerMultiplayer::IsRematch(bool response) {
    // Both asked: the answer to this side's invitation comes after the rematch started on the
    // other's, and is no longer awaited.
    if (!awaitingAnswer_) {
        platform::Log::Debug("GameManagerMultiplayer: a rematch answer nobody waits for is ignored");
        return;
    }
    awaitingAnswer_ = false;
    CancelInvoke("WaitForResponse");
    if (response) {
        Constant::LogDesignEvent("Multiplayer:Rematch:InviteResponse:Yes");
        startRematch();
        return;
    }
    Constant::LogDesignEvent("Multiplayer:Rematch:InviteResponse:No");
    RematchDeclined();
}

void GameManagerMultiplayer::WaitForResponse() {
    if (mUIControllerMultiplayer) ShowIfPresent(mUIControllerMultiplayer->ResponsePopup, true);
}

void GameManagerMultiplayer::RematchDeclined() {
    if (mUIControllerMultiplayer) ShowIfPresent(mUIControllerMultiplayer->ResponsePopup, true);
    DisableControls();
    if (PhotonConnectionManager* connection = PhotonConnectionManager::instance.get()) connection->DisableConnection();
}

void GameManagerMultiplayer::startRematch() {
    const bool bot = CentralVariables::isLocalMultiplayer;
    Constant::LogDesignEvent(bot ? "Multiplayer:Bot:Rematch:Start" : "Multiplayer:Rematch:Start");
    PreferenceManager::AddToCurrentBalance(-Constant::MultiplayerFees);
    MultiplayerUIController* screens = mUIControllerMultiplayer.get();
    // The rematch ends every wait for an answer: this side's own invitation (both asked) and the
    // invitation popup's count, which RematchAccepted closes.
    awaitingAnswer_ = false;
    CancelInvoke("WaitForResponse");
    if (screens) ShowIfPresent(screens->ResponsePopup, false);
    if (screens) screens->RematchAccepted();
    ShowIfPresent(exitColliders, false);
    isLevelRematch = true;
    // The rematch has not ended: an opponent who leaves during its start count ends it, as one
    // who leaves before the first match starts ends that.
    isLevelComplete = false;
    if (screens && screens->DoorOpenCloseButton) screens->DoorOpenCloseButton->onClick.RemoveAllListeners();
    if (screens) {
        // Closing the result screens also puts their rematch panels back.
        ShowIfPresent(screens->LevelWinScreen, false);
        ShowIfPresent(screens->LevelFailScreen, false);
        ShowIfPresent(screens->LevelDrawScreen, false);
        ShowIfPresent(screens->gameModePopup, true);
    }
    Constant::IsGiftBoxAlreadyCollected = false;
    // The boxes come back whole: the one taken last match lost its collider and its model.
    if (mLevelDataMultiplayer)
        for (const Ref<InteractableMultiplayer>& box : mLevelDataMultiplayer->mCollectable)
            if (box) box->ComeBack();
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Sink, "金币", static_cast<float>(Constant::MultiplayerFees),
                               Constant::MultiplayerFee, Constant::MultiplayerFee);
}
