/*
 * Starts the social kit and reports activations: creation and resume both lead to Check, which
 * activates at once if the kit is ready and otherwise from the Init callback.
 */
#include "services/FBInitializer.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/net/SocialNetwork.h"

PL_REGISTER(FBInitializer)

using platform::net::SocialNetwork;

void FBInitializer::Awake() {
    // The object has to outlive scene loads, or later resumes would no longer reach Check.
    platform::DontDestroyOnLoad(&gameObject());
    Check();
}

void FBInitializer::OnApplicationPause(bool paused) {
    if (!paused) Check();
}

void FBInitializer::Check() {
    SocialNetwork& kit = SocialNetwork::Current();
    if (kit.IsInitialized()) {
        Constant::LogDesignEvent("Facebook:ActivateApp");
        kit.ActivateApp();
        return;
    }
    kit.Init([] {
        Constant::LogDesignEvent("Facebook:Initialized");
        Constant::LogDesignEvent("Facebook:ActivateApp");
        SocialNetwork::Current().ActivateApp();
    });
}
