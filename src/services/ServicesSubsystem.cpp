#include "services/ServicesSubsystem.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "services/MediationHandler.h"
#include "services/RateUsPanel.h"

void RegisterServicesTypes() {
    platform::RegisterTypes<
        MediationHandler,
        RateUsPanel>();
}
