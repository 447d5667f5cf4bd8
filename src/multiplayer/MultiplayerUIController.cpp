#include "multiplayer/MultiplayerUIController.h"

#include <algorithm>

#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/state/StoredCounts.h"
#include "multiplayer/ConnectingPopupTextHandling.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MatchScreenSupport.h"
#include "multiplayer/PhotonConnectionManager.h"
#include "multiplayer/PhotonEventHandler.h"
#include "multiplayer/AnimController.h"
#include "multiplayer/CommonMethods.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "teacher/animation/AnimationEvents.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/net/NetService.h"
#include "platform/net/SocialNetwork.h"
#include "platform/render/Camera.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "teacher/chase/NeighbourControllerMultiplayer.h"

PL_REGISTER(MultiplayerUIController)

namespace {

using MatchRole = CentralVariables::MP_MODE;
using MatchState = CentralVariables::Mission_State;

constexpr float kStartUpCheckDelay = 5.0f;

void MatchScreensDropConnection() {
    if (PhotonConnectionManager* connection = PhotonConnectionManager::instance.get()) connection->DisableConnection();
}

/// The avatar tagged `tag` back to its idle pose.
void MatchScreensIdle(const std::string& tag) {
    GameObject* avatar = platform::World::Current().FindWithTag(tag);
    if (auto* anim = avatar ? avatar->GetComponentInChildren<AnimController>(true) : nullptr)
        anim->setAnim(AnimController::AnimState::IDLE);
}

/// Shows or hides the body of the avatar tagged `tag`: the skinned renderers under its mesh.
void ShowAvatarBody(const std::string& tag, bool on) {
    GameObject* avatar = platform::World::Current().FindWithTag(tag);
    ControlsAdapter* adapter = avatar ? avatar->GetComponentInChildren<ControlsAdapter>(true) : nullptr;
    if (!adapter || !adapter->PlayerMesh) return;
    for (auto* body : adapter->PlayerMesh->GetComponentsInChildren<platform::SkinnedMeshRenderer>(true))
        body->SetEnabled(on);
}
/// The teacher avatar's failed-catch camera off, through the events on her animator's object.
void CloseTeacherFailCamera() {
    GameObject* teacher = platform::World::Current().FindWithTag(Constant::TAG::ENEMY);
    auto* animator = teacher ? teacher->GetComponentInChildren<platform::Animator>(true) : nullptr;
    if (auto* events = animator ? animator->GetComponent<AnimationEvents>() : nullptr) events->DisableCameraFail();
}

void MatchScreensEnableCamera(const Ref<GameObject>& object) {
    if (!object) return;
    if (auto* camera = object->GetComponent<platform::Camera>()) camera->SetEnabled(true);
}

}  // namespace

std::string MultiplayerUIController::RoleName() {
    if (CentralVariables::GAME_MODE == MatchRole::None) return "Connecting";
    return std::string(platform::EnumName(CentralVariables::GAME_MODE));
}

// --- scene start ------------------------------------------------------------------------------

void MultiplayerUIController::OnEnable() {
    Ref<MultiplayerUIController> self(this);
    deepLinkListener_ = PhotonConnectionManager::DeepLinkingOrNotEvent.AddListener([self](std::string text) {
        if (self) self->StartMainMenuFlow(std::move(text));
    });
    callbackListener_ = PhotonEventHandler::myCallback.AddListener([self](std::string text) {
        if (self) self->callbackmethod(std::move(text));
    });
}

void MultiplayerUIController::OnDisable() {
    PhotonConnectionManager::DeepLinkingOrNotEvent.RemoveListener(deepLinkListener_);
    PhotonEventHandler::myCallback.RemoveListener(callbackListener_);
}

void MultiplayerUIController::Start() {
    // Sent here by an invitation: its private room is joined instead of a quick search.
    const PhotonConnectionManager* connection = PhotonConnectionManager::instance.get();
    CentralVariables::MULTIPLAYER_TYPE = connection && connection->isRoomNameRecievedFromFacebook
                                             ? CentralVariables::MP_TYPE::PrivateMatch
                                             : CentralVariables::MP_TYPE::QuickMatch;
    if (const platform::Text* line = AssistantLine()) assistantLine_ = line->text;
    ShowIfPresent(ConnectingMultiplayerPopup, true);
    Connect();
}

platform::Text* MultiplayerUIController::AssistantLine() const {
    return Assistant ? Assistant->GetComponentInChildren<platform::Text>(true) : nullptr;
}

void MultiplayerUIController::Update() {
    if (TutorialPopup && TutorialPopup->activeSelf()) HideStartTutorial();
}

void MultiplayerUIController::callbackmethod(std::string text) {
    platform::Log::Debug(text);
    matchscreens::SetText(Logs, text);
}

void MultiplayerUIController::StartMainMenuFlow(std::string text) {
    PhotonConnectionManager* connection = PhotonConnectionManager::instance.get();
    if (connection && connection->isRoomNameRecievedFromFacebook) {
        StopAllCoroutines();
        connection->isLoadWaitTimeCompleted = false;
        StartCoroutine(OpenPrivateRaceWaiting());
        return;
    }
    if (text != "OpenMainMenu") {
        if (platform::net::SocialNetwork::Current().IsLoggedIn()) {
            const bool played = connection && std::find(connection->matchesPlayedIds.begin(),
                                                        connection->matchesPlayedIds.end(),
                                                        connection->recievedRequestId) != connection->matchesPlayedIds.end();
            if (connection && !played) {
                connection->GetPlayerDeatailsFromFacebook();
                return;
            }
        } else {
            platform::PreferenceStore& prefs = platform::PreferenceStore::Current();
            if (!prefs.HasKey("GuestName")) {
                StartCoroutine(LoginAfterWait());
                return;
            }
            // The stored name is shown to the other player: only a name fit to show goes out.
            platform::net::NetService::Current().nickName =
                PhotonConnectionManager::DisplayName(prefs.GetString("GuestName"));
        }
    }
    StartCoroutine(MultiAfterWait());
}

Routine MultiplayerUIController::OpenPrivateRaceWaiting() {
    co_await WaitForSeconds{0.5f};
    DisableAll();
    PrivateRaceMatchMaking();
}

Routine MultiplayerUIController::LoginAfterWait() {
    co_await WaitForSeconds{0.5f};
    Login();
}

Routine MultiplayerUIController::MultiAfterWait() {
    co_await WaitForSeconds{0.5f};
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
}

// --- the match flow -----------------------------------------------------------------------------

void MultiplayerUIController::Connect() {
    Constant::LogDesignEvent("Multiplayer:Connect:Start");
    if (PhotonConnectionManager* connection = PhotonConnectionManager::instance.get()) connection->Connect();
}

void MultiplayerUIController::MatchFound() {
    if (!ConnectingMultiplayerPopup) return;
    // A private match waits behind its own panel with the matchmaking popup off (so no bot
    // comes in place of the friend): the match found plays its intro on the popup again.
    ShowIfPresent(waitingPopup, false);
    ShowIfPresent(ConnectingMultiplayerPopup, true);
    if (auto* popup = ConnectingMultiplayerPopup->GetComponent<ConnectingPopupTextHandling>()) popup->MatchFound();
}

void MultiplayerUIController::ShowGameModePopup() {
    ShowIfPresent(ConnectingMultiplayerPopup, false);
    // The opponent left during the versus intro: the match is over before it began.
    if (gameManagerMultiplayer && gameManagerMultiplayer->isLevelComplete) return;
    // The teacher of an online match sets her traps in place of the objective count: the
    // selection starts the match itself, so only one of the two may open. It takes the count's
    // duties on her side too: the gift box flag is cleared and the objective reported now, and
    // the level is placed at its end. A rematch opens the objective popup directly and keeps the
    // traps as placed.
    if (selectTrapPopup && CentralVariables::GAME_MODE == CentralVariables::MP_MODE::Neighbor &&
        !CentralVariables::isLocalMultiplayer) {
        Constant::IsGiftBoxAlreadyCollected = false;
        Constant::LogDesignEvent("Multiplayer:Objective");
        ShowTrapSelectScrean();
        return;
    }
    ShowIfPresent(gameModePopup, true);
}

void MultiplayerUIController::ShowGameLaunchPopup() {
    if (gameManagerMultiplayer) gameManagerMultiplayer->SpawnLevel();
}

void MultiplayerUIController::StartGameplay(int pTimer) {
    levelTime = pTimer;
    EnableControls();
    ShowIfPresent(TutorialPopup, true);
    // The result hid the thief's cue line; a rematch brings it back.
    ShowIfPresent(Assistant, true);
    StopCoroutine(levelTimer_);
    levelTimer_ = StartCoroutine(LevelTimer());
    StopCoroutine(startUpCheck_);
    startUpCheck_ = StartCoroutine(StartUpCheck());
}

Routine MultiplayerUIController::LevelTimer() {
    co_await WaitForSeconds{1.0f};
    while (true) {
        if (levelTime <= 0) {
            if (gameManagerMultiplayer) gameManagerMultiplayer->MissionComplete(MatchRole::None, MatchState::TimeUp);
            co_return;
        }
        if (CentralVariables::Curr_Mission_State != MatchState::Started) co_return;
        co_await WaitForSeconds{1.0f};
        --levelTime;
        matchscreens::SetText(TimerText, levelTime);
    }
}

Routine MultiplayerUIController::StartUpCheck() {
    co_await WaitForSeconds{kStartUpCheckDelay};
    const MatchRole role = CentralVariables::GAME_MODE;
    std::string error;
    if (role == MatchRole::Neighbor && !world().FindWithTag(Constant::TAG::PLAYER))
        error = "Multiplayer:Error:Code1";
    else if (role == MatchRole::Theif && world().FindGameObjectsWithTag(Constant::TAG::ENEMY).size() > 1)
        error = "Multiplayer:Error:Code2";
    if (error.empty()) {
        EnableMultiplayerSecondaryCamera();
        co_return;
    }
    Constant::LogDesignEvent(error);
    MatchCouldNotStart();
}

void MultiplayerUIController::MatchCouldNotStart() {
    // The versus intro, if it was on, goes with it (the match's call-off closes the counts).
    ShowIfPresent(ConnectingMultiplayerPopup, false);
    PreferenceManager::SetCurrentBalance(
        stored_counts::Add(PreferenceManager::GetCurrentBalance(), Constant::MultiplayerFees, "CURRENTBALANCE"));
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, "金币", static_cast<float>(Constant::MultiplayerFees),
                               Constant::MultiplayerFee, Constant::MultiplayerFee);
    ShowIfPresent(ErrorPopup, true);
    // One result a match: the fee given back is this player's, so no win or loss may follow it.
    if (gameManagerMultiplayer) gameManagerMultiplayer->CallOff();
}

void MultiplayerUIController::WaitingConnectionLost() {
    if (!waitingPopup || !waitingPopup->activeSelf()) return;
    // No fee was taken for the wait, so the popup of a search that lost its connection tells
    // him, rather than the one that gives a fee back.
    ShowIfPresent(waitingPopup, false);
    ShowIfPresent(InternetNotAvailablePopup, true);
}

void MultiplayerUIController::MatchCalledOff() {
    ShowIfPresent(PauseScreenMultiplayer, false);
    ShowIfPresent(Assistant, false);
    ShowIfPresent(gameModePopup, false);
    ShowIfPresent(selectTrapPopup, false);
    ShowIfPresent(ObjectivePopup, false);
    ShowIfPresent(TutorialPopup, false);
    StopCoroutine(levelTimer_);
    ShowIfPresent(HUDItems, false);
}

void MultiplayerUIController::EnableMultiplayerSecondaryCamera() {
    ThiefSecondaryCamera = world().FindWithTag(Constant::TAG::ThiefSecondaryCam);
    NeighbourSecondaryCamera = world().FindWithTag(Constant::TAG::NeighbourSecondaryCam);
    if (CentralVariables::GAME_MODE == MatchRole::Theif) MatchScreensEnableCamera(NeighbourSecondaryCamera);
    if (CentralVariables::GAME_MODE == MatchRole::Neighbor) MatchScreensEnableCamera(ThiefSecondaryCamera);
}

void MultiplayerUIController::EnableControls() {
    if (gameManagerMultiplayer) gameManagerMultiplayer->enableControls();
    ShowHudGroup();
}

void MultiplayerUIController::ShowHudGroup() {
    ShowIfPresent(HUDItems, true);
    if (CentralVariables::GAME_MODE == MatchRole::Neighbor) ShowIfPresent(ObjectiveButton, false);
}

void MultiplayerUIController::DisableControls() {
    if (gameManagerMultiplayer) gameManagerMultiplayer->DisableControls();
    ShowIfPresent(HUDItems, false);
}

void MultiplayerUIController::ResumeGame() {
    // The pause froze the controls and put the HUD group away: its end gives back those alone.
    // What a rematch's start frees besides (the bot's catch of the last match) stays as it is, so
    // a thief the bot has caught in a rematch stays caught under a pause and its resume.
    if (gameManagerMultiplayer) gameManagerMultiplayer->GiveBackFrozenControls();
    ShowHudGroup();
    EnableMultiplayerSecondaryCamera();
    ShowIfPresent(PauseScreenMultiplayer, false);
}

void MultiplayerUIController::LevelWinLose(MatchRole Winner, MatchState missionState) {
    ShowIfPresent(PauseScreenMultiplayer, false);
    ShowIfPresent(Assistant, false);
    // A match that ends during its start count (the opponent left) takes the count down with it.
    ShowIfPresent(gameModePopup, false);
    ShowIfPresent(selectTrapPopup, false);
    ShowIfPresent(ObjectivePopup, false);
    // The interact button and the objective reminder sit beside the HUD group, not in it: a door
    // or the box in sight at the end would leave them over the result.
    ShowIfPresent(ObjectiveInGameplay, false);
    if (DoorOpenCloseButton) DoorOpenCloseButton->interactable = false;
    if (CentralVariables::isLocalMultiplayer)
        if (auto* bot = world().FindObjectOfType<NeighbourControllerMultiplayer>()) bot->gameObject().SetActive(false);
    StopCoroutine(levelTimer_);
    // The start-up check looks for an avatar missing at the start. Once there is a result, an
    // avatar gone is the leave that made it (or the result's own doing), and the fee stays paid.
    StopCoroutine(startUpCheck_);
    const std::string result = CommonMethods::GetResultStringForStatus(Winner, missionState);
    if (Winner == CentralVariables::GAME_MODE) {
        PreferenceManager::setMultiplayerWinCountIncrement();
        RewardPlayer(missionState);
        if (missionState == MatchState::Caught) {
            MatchScreensIdle(Constant::TAG::ENEMY);
            ShowIfPresent(Cinematic, true);
        } else {
            ShowIfPresent(LevelWinScreen, true);
            matchscreens::SetText(WinText, result);
        }
    } else if (missionState == MatchState::TimeUp) {
        ShowIfPresent(LevelDrawScreen, true);
        matchscreens::SetText(WinText, result);
    } else if (missionState != MatchState::Caught || CentralVariables::isLocalMultiplayer) {
        ShowIfPresent(LevelFailScreen, true);
        matchscreens::SetText(LoseText, result);
    } else {
        MatchScreensIdle(Constant::TAG::PLAYER);
        ShowIfPresent(Cinematic, true);
    }
    ShowIfPresent(HUDItems, false);
}

void MultiplayerUIController::RewardPlayer(MatchState missionState) {
    if (missionState == MatchState::TimeUp) return;
    const bool teacher = CentralVariables::GAME_MODE == MatchRole::Neighbor;
    const int reward = teacher ? Constant::MultiplayerWinRewardForTeacher : Constant::MultiplayerWinRewardForTheif;
    const std::string item = teacher ? "MultiplayerRewardForTeacher" : "MultiplayerRewardForTheif";
    PreferenceManager::AddToCurrentBalance(reward);
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, "金币", static_cast<float>(reward), item, item);
    StartCoroutine(CountReward(reward));
}

Routine MultiplayerUIController::CountReward(int reward) {
    for (int shown = 0; shown <= reward; shown += 2) {
        matchscreens::SetText(RewardAtWin, shown);
        co_await NextFrame{};
    }
    matchscreens::SetText(RewardAtWin, reward);
}

void MultiplayerUIController::OnStandPressed() {
    if (mControlAdapter) mControlAdapter->OnStandPressed();
    ShowIfPresent(SitButton, true);
    ShowIfPresent(StandButton, false);
}

void MultiplayerUIController::OnSitPressed() {
    if (mControlAdapter) mControlAdapter->OnSitPressed();
    ShowIfPresent(SitButton, false);
    ShowIfPresent(StandButton, true);
}

// --- called from the player and HUD code --------------------------------------------------------

void MultiplayerUIController::OnPauseBtnPressed() {
    DisableControls();
    ShowIfPresent(PauseScreenMultiplayer, true);
}

void MultiplayerUIController::ChangeCrossHairToHighlightedModeMultiplayer(bool b) {
    if (b == isCrossHairFocused) return;
    isCrossHairFocused = b;
    if (!crosshairImage) return;
    const float s = b ? focusedSize : normalSize;
    crosshairImage->transform().SetLocalScale({s, s, s});
    const Color color = b ? focusedCrosshairColor : normalCrosshairColor;
    crosshairImage->color = color;
    if (crosshairChild1) crosshairChild1->color = color;
    if (crosshairChild2) crosshairChild2->color = color;
}

void MultiplayerUIController::Toggle_Interact_Btn(bool b) {
    // A scan still running after the result must not hand the button back over the result.
    if (b && gameManagerMultiplayer && gameManagerMultiplayer->isLevelComplete) return;
    if (DoorOpenCloseButton) DoorOpenCloseButton->interactable = b;
}

// --- buttons and popups -------------------------------------------------------------------------

void MultiplayerUIController::OnHomePressed() {
    MatchScreensDropConnection();
    SceneManager::LoadScene(Constant::SCENE::MAIN_MENU);
}

void MultiplayerUIController::OnRetryPressed() {
    // A new match costs the entry fee as one from the menu does: short of it, the coins popup
    // shows and the player stays on the result.
    if (PreferenceManager::currentBalance < Constant::MultiplayerFees) {
        ShowIfPresent(NewMatchNotEnoughCoins, true);
        return;
    }
    MatchScreensDropConnection();
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    // A new match is a new search in the match's own scene; the shared gameplay scene holds no
    // match set to play it.
    SceneManager::LoadScene(Constant::SCENE::MULTIPLAYER);
}

void MultiplayerUIController::Back() { SceneManager::LoadScene(Constant::SCENE::MAIN_MENU); }

void MultiplayerUIController::OnResumePressed() { gameObject().SetActive(false); }

void MultiplayerUIController::ShowTrapSelectScrean() { ShowIfPresent(selectTrapPopup, true); }

void MultiplayerUIController::showObjectivePopup() { ShowIfPresent(ObjectivePopup, true); }

void MultiplayerUIController::ShowConfirmationPopup() { ShowIfPresent(ConfirmationPopup, true); }

void MultiplayerUIController::ShowObjectiveInGameplay() {
    if (CentralVariables::GAME_MODE == MatchRole::Theif) ShowIfPresent(ObjectiveInGameplay, true);
}

void MultiplayerUIController::HideStartTutorial() {
    const bool touched = platform::Input::GetMouseButtonDown(0) ||
                         (platform::Input::touchCount() > 0 &&
                          platform::Input::GetTouch(0).phase == platform::TouchPhase::Began);
    if (touched) ShowIfPresent(TutorialPopup, false);
}

void MultiplayerUIController::PrivateMatch() {
    CentralVariables::MULTIPLAYER_TYPE = CentralVariables::MP_TYPE::PrivateMatch;
    // The scene began a quick search at once: its room is left, or the private room could not
    // be made (one room at a time) and a stranger could still join this one.
    MatchScreensDropConnection();
}

void MultiplayerUIController::SinglePlayer() { CentralVariables::GAME_TYPE = CentralVariables::gType::single; }

void MultiplayerUIController::OpenPrivateRaceMode() {
    if (platform::net::SocialNetwork::Current().IsLoggedIn()) return;
    if (PhotonConnectionManager* connection = PhotonConnectionManager::instance.get())
        connection->ShowErrorMessage("Facebook Login Required For Private Race");
}

void MultiplayerUIController::SignInToFacebook() {
    PhotonConnectionManager* connection = PhotonConnectionManager::instance.get();
    if (!connection) return;
    connection->InternetConnectionDoubleCheck();
    connection->ConnectToFaceBook();
}

void MultiplayerUIController::FacebookAutoPhoton() {
    if (PhotonConnectionManager* connection = PhotonConnectionManager::instance.get()) connection->AutoFBPhoton = true;
    SignInToFacebook();
}

void MultiplayerUIController::FacebookOnly() {
    if (PhotonConnectionManager* connection = PhotonConnectionManager::instance.get()) connection->AutoFBPhoton = false;
    SignInToFacebook();
}

void MultiplayerUIController::SignOutFromFacebook() { platform::net::SocialNetwork::Current().LogOut(); }

void MultiplayerUIController::Invite() {
    if (PhotonConnectionManager* connection = PhotonConnectionManager::instance.get()) connection->InviteFriends();
}

void MultiplayerUIController::PrivateRaceMatchMaking() { ShowIfPresent(waitingPopup, true); }

void MultiplayerUIController::DisableAll() {
    ShowIfPresent(gameModePopup, false);
    ShowIfPresent(ConnectingMultiplayerPopup, false);
}

void MultiplayerUIController::DisConnectButton() {
    MatchScreensDropConnection();
    ClearButton();
}

void MultiplayerUIController::ClearButton() {
    ShowIfPresent(gameModePopup, true);
    ShowIfPresent(waitingPopup, false);
}

void MultiplayerUIController::Reset() {
    if (PhotonConnectionManager* connection = PhotonConnectionManager::instance.get()) connection->Reset();
}

void MultiplayerUIController::Login() { platform::Log::Debug("Login"); }

// --- the rematch --------------------------------------------------------------------------------

void MultiplayerUIController::ShowReplayConfirmationPopup() { ShowIfPresent(ReplayConfirmationPopup, true); }

void MultiplayerUIController::ShowResponsePopup() { ShowIfPresent(ResponsePopup, true); }

void MultiplayerUIController::RematchAskerLeft() {
    ShowIfPresent(ReplayConfirmationPopup, false);
    ShowIfPresent(OpponentLeftPopup, true);
}

void MultiplayerUIController::RematchAccepted() {
    ShowIfPresent(ReplayConfirmationPopup, false);
    ShowIfPresent(LevelWinScreen, false);
    ShowIfPresent(LevelFailScreen, false);
    ShowIfPresent(LevelDrawScreen, false);
    using Mode = CentralVariables::MP_MODE;
    if (!CentralVariables::isLocalMultiplayer && CentralVariables::GAME_MODE != Mode::None) {
        // The caught scene showed the opponent's body and hid the own one's view of it: back
        // to the match's looks, each player seeing only the other's body.
        const bool teacher = CentralVariables::GAME_MODE == Mode::Neighbor;
        ShowAvatarBody(teacher ? "Player" : "Enemy", true);
        ShowAvatarBody(teacher ? "Enemy" : "Player", false);
        if (!teacher)
            if (GameObject* caughtView = world().FindWithTag(Constant::TAG::INTRUDER_CAMERA))
                if (auto* camera = caughtView->GetComponent<platform::Camera>()) camera->SetEnabled(false);
        CloseTeacherFailCamera();
    }
    if (GameObject* thief = world().FindWithTag(Constant::TAG::PLAYER))
        if (auto* animation = thief->GetComponentInChildren<AnimController>(true))
            animation->setAnim(AnimController::AnimState::IDLE);
    // The last match's cues (the box taken, the way out) are not this one's.
    if (platform::Text* line = AssistantLine()) line->text = assistantLine_;
}
