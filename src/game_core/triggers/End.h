#pragma once

#include "platform/ComponentBase.h"

class HUD;
namespace platform {
class Rigidbody;
}

/// The chandelier prank's end: the level is won when the teacher walks in while the chandelier
/// (the object tagged "Chandler") has begun to fall.
class End : public Behaviour {
    PL_COMPONENT(End, Behaviour)

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    Ref<HUD> hud_;
    Ref<platform::Rigidbody> chandelier_;
};
