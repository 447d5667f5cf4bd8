#include "multiplayer/GameManagerMultiplayer.h"

#include <charconv>

#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/Camera.h"

PL_REGISTER(GameManagerMultiplayer)

void GameManagerMultiplayer::Awake() { Instance = this; }

void GameManagerMultiplayer::MissionComplete(CentralVariables::MP_MODE pWinner,
                                             CentralVariables::Mission_State missionState) {
    using State = CentralVariables::Mission_State;
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopSound(SoundManager::SoundEfect::RUNNING);
    if (isLevelComplete) return;
    if (CnControls) CnControls->SetActive(false);
    isLevelComplete = true;
    CentralVariables::Curr_Mission_State = missionState;
    const bool bot = CentralVariables::isLocalMultiplayer;
    if (isLevelRematch) Constant::LogDesignEvent(bot ? "Multiplayer:Bot:Rematch:End" : "Multiplayer:Rematch:End");
    if (missionState == State::TimeUp)
        Constant::LogDesignEvent(bot ? "Multiplayer:Bot:MatchDraw" : "Multiplayer:MatchDraw");
    else
        Constant::LogDesignEvent(std::string(bot ? "Multiplayer:BotMatchEnd:" : "Multiplayer:MatchEnd:") +
                                 platform::EnumName(pWinner) + ":" + platform::EnumName(missionState));
    // Waits for: the match's movement controller (the own avatar's movement halts here).
    if (mControlsAdapter) mControlsAdapter->SprintEnd();
    DisableControls();
    // Waits for: the match screens' results and the room service (the result screens and the
    // "remoteMissionComplete" relay follow here).
}

void GameManagerMultiplayer::DisableControls() {
    if (!mControlsAdapter) return;
    mControlsAdapter->DisablePlayerControls = true;
    if (CnControls) CnControls->SetActive(false);
    if (!mUIControllerMultiplayer) return;
    const Ref<GameObject>& opponentView = CentralVariables::GAME_MODE == CentralVariables::MP_MODE::Theif
                                              ? mUIControllerMultiplayer->NeighbourSecondaryCamera
                                              : mUIControllerMultiplayer->ThiefSecondaryCamera;
    if (opponentView)
        if (auto* camera = opponentView->GetComponent<platform::Camera>()) camera->SetEnabled(false);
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
    // Waits for: the room service (CommonMethods.Call_RPC sends "SpawnTrapsRemote" with `armed` to Others).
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

void GameManagerMultiplayer::PlayerHitTrap() {
    // Waits for: the networked avatar's trap stun (ControlsAdapter.PlayerStuckInTrap on mControlsAdapter).
}

// --- the rematch --------------------------------------------------------------------------------

void GameManagerMultiplayer::ReplayClicked() {
    if (CentralVariables::isLocalMultiplayer) {
        InvitePopupOkPressed();
        return;
    }
    // Waits for: the room service (CommonMethods.Call_RPC sends "ReplayConfirmationPopup" to Others).
    Invoke("WaitForResponse", kRematchAnswerSeconds);
}

void GameManagerMultiplayer::ReplayConfirmationPopup() {
    Constant::LogDesignEvent("Multiplayer:Rematch:InviteReceived");
    if (mUIControllerMultiplayer) mUIControllerMultiplayer->ShowReplayConfirmationPopup();
}

void GameManagerMultiplayer::InvitePopupOkPressed() {
    if (PreferenceManager::GetCurrentBalance() < Constant::MultiplayerFees) {
        Constant::LogDesignEvent("Multiplayer:Rematch:Declined:NotEnoughCoins");
        // Waits for: the room service (CommonMethods.Call_RPC sends "IsRematch" (false) to Others).
        if (mUIControllerMultiplayer) ShowIfPresent(mUIControllerMultiplayer->NotEnoughCoins, true);
        return;
    }
    if (!CentralVariables::isLocalMultiplayer) {
        Constant::LogDesignEvent("Multiplayer:Rematch:Accepted");
        // Waits for: the room service (CommonMethods.Call_RPC sends "IsRematch" (true) to Others).
    }
    startRematch();
}

void GameManagerMultiplayer::InvitePopupCancelPressed() {
    Constant::LogDesignEvent("Multiplayer:Rematch:Declined");
    // Waits for: the room service (CommonMethods.Call_RPC sends "IsRematch" (false) to Others, and
    // PhotonConnectionManager.DisableConnection leaves the room after the controls freeze).
    DisableControls();
    SceneManager::LoadScene("Menu");
}

void GameManagerMultiplayer::IsRematch(bool response) {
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
    // Waits for: the room service (PhotonConnectionManager.DisableConnection leaves the room here).
}

void GameManagerMultiplayer::startRematch() {
    const bool bot = CentralVariables::isLocalMultiplayer;
    Constant::LogDesignEvent(bot ? "Multiplayer:Bot:Rematch:Start" : "Multiplayer:Rematch:Start");
    PreferenceManager::SetCurrentBalance(PreferenceManager::currentBalance - Constant::MultiplayerFees);
    MultiplayerUIController* screens = mUIControllerMultiplayer.get();
    if (screens) screens->RematchAccepted();
    ShowIfPresent(exitColliders, false);
    isLevelRematch = true;
    if (screens && screens->DoorOpenCloseButton) screens->DoorOpenCloseButton->onClick.RemoveAllListeners();
    if (screens) {
        // Closing the result screens also puts their rematch panels back.
        ShowIfPresent(screens->LevelWinScreen, false);
        ShowIfPresent(screens->LevelFailScreen, false);
        ShowIfPresent(screens->LevelDrawScreen, false);
        ShowIfPresent(screens->gameModePopup, true);
    }
    Constant::IsGiftBoxAlreadyCollected = false;
    // Waits for: the gift boxes' layout (LevelDataMultiplayer.mCollectable: every box shown again, alreadyDetected cleared).
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Sink, "金币", static_cast<float>(Constant::MultiplayerFees),
                               Constant::MultiplayerFee, Constant::MultiplayerFee);
}
