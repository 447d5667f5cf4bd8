#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

class HUD;

/// A legacy prop that sits on a head it touches and falls off at the HUD's throw.
class PickObject : public Behaviour {
    PL_COMPONENT(PickObject, Behaviour)
    PL_FIELDS(mHud, val)
    PL_METHODS(ThrowObject, DisableObject)

    /// Found by the "HUD" tag when it starts; not used further.
    Ref<HUD> mHud;
    /// 1 once the prop sits on a head.
    int val = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(platform::Collider& other) override;
    /// The throw event: a prop on a head falls and is destroyed 2 s later.
    void ThrowObject();
    /// Destroys the prop.
    void DisableObject();

private:
    platform::ListenerId throwListener_ = 0;
};
