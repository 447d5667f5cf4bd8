/*
 * Starts analytics, logs the "Splash" design event and, after a delay of half a second, loads the
 * main menu scene asynchronously. The delayed call names its method in a string, so the two must
 * match.
 */
#include "game_core/loading/Splash.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/sdk/Analytics.h"

PL_REGISTER(Splash)

void Splash::Awake() { platform::Log::Debug("splash awake"); }

void Splash::Start() {
    platform::sdk::Analytics::Current().Initialize();
    Constant::LogDesignEvent("Splash");
    Invoke("LoadMainMenuScene", 0.5f);
}

void Splash::LoadMainMenuScene() {
    platform::Log::Debug("Scene is loading");
    SceneManager::LoadSceneAsync(Constant::SCENE::MAIN_MENU);
}
