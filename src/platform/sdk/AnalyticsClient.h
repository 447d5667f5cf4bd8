#pragma once

#include "platform/core/Behaviour.h"

namespace platform::sdk {

/// The analytics client's scene object. It lives across scene loads; while its object is
/// switched off the process-wide analytics service drops every event, and switching it on
/// again lets them through. A world without one sends as before.
class AnalyticsClient : public Behaviour {
    PL_COMPONENT(AnalyticsClient, Behaviour)
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace platform::sdk
