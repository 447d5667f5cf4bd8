#include "services/ServicesSubsystem.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "services/MediationHandler.h"

void RegisterServicesTypes() {
    platform::RegisterTypes<
        MediationHandler>();
}
