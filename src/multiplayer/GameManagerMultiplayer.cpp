#include "multiplayer/GameManagerMultiplayer.h"

#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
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
