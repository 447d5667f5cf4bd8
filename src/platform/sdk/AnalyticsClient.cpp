#include "platform/sdk/AnalyticsClient.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/core/World.h"
#include "platform/sdk/Analytics.h"

namespace platform::sdk {

PL_REGISTER(AnalyticsClient)

void AnalyticsClient::Awake() { world().DontDestroyOnLoad(&gameObject()); }

void AnalyticsClient::OnEnable() { Analytics::Current().SetEnabled(true); }

void AnalyticsClient::OnDisable() {
    // Being destroyed is not being switched off: the service outlives the world that held the
    // object, and the next world starts sending.
    if (!gameObject().IsDestroyed()) Analytics::Current().SetEnabled(false);
}

void AnalyticsClient::OnDestroy() {
    Analytics::Current().SetEnabled(true);
}

}  // namespace platform::sdk
