#pragma once

#include "platform/ComponentBase.h"

class DoorManual;
namespace platform {
class SphereCollider;
}

/// Keeps the cake's sphere volume off until the fridge (the door tagged "Fridge") has been
/// opened once.
class EnableCakeObject : public Behaviour {
    PL_COMPONENT(EnableCakeObject, Behaviour)

    void Start() override;
    void Update() override;

private:
    Ref<DoorManual> fridge_;
    Ref<platform::SphereCollider> volume_;
};
