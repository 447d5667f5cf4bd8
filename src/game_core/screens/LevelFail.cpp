/*
 * Shows why a level failed and leads out of it. OnEnable takes the waiting backgrounds from the
 * HUD and picks one of two popups by the reason held in LevelFailCaseManager. Retry loads the
 * loading scene at once, while Home waits through LoadMenuLater before LoadMenu. No progress is
 * stored on any of these paths.
 */
#include "game_core/screens/LevelFail.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/screens/LevelFailCaseManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "platform/Engine.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "services/MediationHandler.h"

PL_REGISTER(LevelFail)

void LevelFail::Awake() { mediationHandler = world().FindObjectOfType<MediationHandler>(); }

void LevelFail::OnEnable() {
    GameManager* hub = GameManager::Instance.get();
    HUD* hud = hub ? hub->mhud.get() : nullptr;
    if (hud) {
        waitBG = hud->objectiveScreen;
        waitBGSimple = hud->simpleObjectiveScreen;
    }
    const LevelFailCaseManager* reason = LevelFailCaseManager::instance.get();
    // Without a manager in the scene the reason counts as not detected, so a popup still appears:
    // the prank-failed one.
    const bool detected = reason && reason->levelFailCase == LevelFailCase::PrankDetected;
    ShowIfPresent(prankFailPopup, !detected);
    ShowIfPresent(prankDetectedPopup, detected);
    // In episode 5 the teacher's audio source is disabled, so she is not heard behind the screen.
    if (Constant::currentEpisode == 5)
        if (GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY))
            if (auto* voice = teacher->GetComponent<AudioSource>()) voice->SetEnabled(false);
    if (mediationHandler && hud && hud->isInternetAvailableInGame) mediationHandler->ShowCrossPromotion();
}

void LevelFail::OnRetryPressed() {
    ShowIfPresent(waitBG, true);
    if (mediationHandler) mediationHandler->CloseCrossPromotion();
    // A time scale left at 0 would carry over into the reloaded level.
    Time::SetTimeScale(1);
    // The current level is left as it is, so the loading screen builds the same level again.
    SceneManager::LoadScene("LoadingScene");
    world().Destroy(&gameObject());
}

// Does not destroy the screen, since the delayed load runs as its coroutine.
void LevelFail::OnHomePressed() {
    ShowIfPresent(waitBGSimple, true);
    if (mediationHandler) mediationHandler->CloseCrossPromotion();
    StartCoroutine(LoadMenuLater());
}

// Unscaled, as the game may stand frozen behind the screen.
Routine LevelFail::LoadMenuLater() {
    co_await WaitForSecondsRealtime{2.0f};
    LoadMenu();
}

// Undoes both global states, the paused audio and the time scale, before the menu loads, as
// neither belongs to a scene.
void LevelFail::LoadMenu() {
    platform::AudioListener::SetPause(false);
    Time::SetTimeScale(1);
    SceneManager::LoadScene(Constant::SCENE::MAIN_MENU);
    world().Destroy(&gameObject());
}

void LevelFail::LoadGamePlay() {
    platform::AudioListener::SetPause(false);
    SceneManager::LoadScene(Constant::SCENE::GAME_PLAY);
}

void LevelFail::LoadEpisode3GamePlay() {
    platform::AudioListener::SetPause(false);
    SceneManager::LoadScene(Constant::SCENE::GamePlayEpisode3);
}
