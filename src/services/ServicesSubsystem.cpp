#include "services/ServicesSubsystem.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "services/AdmobAdsManager.h"
#include "services/AdmobHandler.h"
#include "services/FBInitializer.h"
#include "services/FBManager.h"
#include "services/FacebookDeepLinking.h"
#include "services/MediationHandler.h"
#include "services/RateUsPanel.h"
#include "services/ShowTapdaq.h"
#include "services/TapdaqCaller.h"
#include "services/TapdaqHandler.h"
#include "services/TapdaqManager.h"

void RegisterServicesTypes() {
    platform::RegisterTypes<
        MediationHandler, AdmobAdsManager, AdmobHandler, TapdaqManager, TapdaqCaller, ShowTapdaq, TapdaqHandler,
        RateUsPanel, FBInitializer, FBManager, FacebookDeepLinking>();
}

void ResetServicesState() {
    AdmobAdsManager::ResetState();
    TapdaqManager::ResetState();
    MediationHandler::adAvailable.RemoveAllListeners();
}
