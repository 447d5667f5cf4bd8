/*
 * Gives the program one call that makes the subsystem's components known to the engine and one
 * that clears state which outlives a world. The second matters because static members keep their
 * values until the process ends, so a new run in the same process would otherwise begin with the
 * previous run's callbacks, sprites and instances.
 */
#include "services/ServicesSubsystem.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/sdk/LocalNotifications.h"
#include "services/AdmobAdsManager.h"
#include "services/AdmobHandler.h"
#include "services/AssetBundleManager.h"
#include "services/FBInitializer.h"
#include "services/FBManager.h"
#include "services/FacebookDeepLinking.h"
#include "services/GDPRInMenu.h"
#include "services/GDPROnLoad.h"
#include "services/GDPRPanelHandler.h"
#include "services/LeaderBoardManager.h"
#include "services/LocalNotificationManager.h"
#include "services/MediationHandler.h"
#include "services/MyScore.h"
#include "services/OffersPanel.h"
#include "services/PlayGamesScript.h"
#include "services/PrivacyPolicyConfirmation.h"
#include "services/RateUsPanel.h"
#include "services/ShowTapdaq.h"
#include "services/TapdaqCaller.h"
#include "services/TapdaqHandler.h"
#include "services/TapdaqManager.h"
#include "services/UIScript.h"

void RegisterServicesTypes() {
    platform::RegisterTypes<
        MediationHandler, AdmobAdsManager, AdmobHandler, TapdaqManager, TapdaqCaller, ShowTapdaq, TapdaqHandler,
        RateUsPanel, GDPRPanelHandler, GDPRInMenu, GDPROnLoad, PrivacyPolicyConfirmation, LeaderBoardManager,
        PlayGamesScript, UIScript, MyScore, FBInitializer, FBManager, FacebookDeepLinking, LocalNotificationManager,
        AssetBundleManager, OffersPanel>();
}

void ResetServicesState() {
    AdmobAdsManager::ResetState();
    TapdaqManager::ResetState();
    // Listeners left here would be called by ads of the next run, though their owners belong to
    // the last one.
    MediationHandler::adAvailable.RemoveAllListeners();
    LocalNotificationManager::ResetState();
    platform::sdk::LocalNotifications::Reset();
    // LeaderBoardManager::Awake fills this again when the next run creates a manager.
    LeaderBoardManager::Instance = nullptr;
    UIScript::Instance = nullptr;
}
