#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

class HUD;
namespace platform {
class LipSync;
}

/// The pin meeting her pelvis bone ("VexaPelvis") raises the pinch event.
class PinReaction : public Behaviour {
    PL_COMPONENT(PinReaction, Behaviour)
    PL_FIELDS(mHud, neighbor, lipSync)

    inline static platform::Event<> OnPinPinchReaction;
    /// Never raised.
    inline static platform::Event<> OnTrapReaction;
    /// Found when created, as the next two; none is used further.
    Ref<HUD> mHud;
    Ref<GameObject> neighbor;
    Ref<platform::LipSync> lipSync;

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
};
