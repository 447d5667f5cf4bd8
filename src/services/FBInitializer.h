#pragma once

#include "platform/ComponentBase.h"

/// Keeps the social kit initialised for the whole run and reports each activation of the
/// application to the network: when created and whenever the application resumes.
class FBInitializer : public Behaviour {
    PL_COMPONENT(FBInitializer, Behaviour)

public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void Check();
};
