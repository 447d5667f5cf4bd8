#pragma once

#include "platform/ComponentBase.h"

/// Her arrival opens the window trap half a second later.
class OpenWindow : public Behaviour {
    PL_COMPONENT(OpenWindow, Behaviour)
    PL_FIELDS(Window, Trap)
    PL_METHODS(TrapOn)

    /// The object tagged "Trap_window", found when created.
    Ref<GameObject> Window;
    /// Its animator is enabled as the window opens.
    Ref<GameObject> Trap;

    void TrapOn();

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
};
