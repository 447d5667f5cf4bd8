#pragma once

#include "platform/ComponentBase.h"

class TestHud;

/// A pin detector: an object tagged "pinObject" in its volume shows the test HUD's button and
/// leaving hides it.
class DetectPinObject : public Behaviour {
    PL_COMPONENT(DetectPinObject, Behaviour)
    PL_FIELDS(HudObject, pinObject, pinObjectPosition)
    PL_METHODS(PlacePinObject)

    /// The test HUD on the object tagged "HUD", found when it starts.
    Ref<TestHud> HudObject;
    /// Not read.
    Ref<GameObject> pinObject;
    /// Where the last pin that came in stood.
    Vector3 pinObjectPosition{0.0f};

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    /// Switches its own object off.
    void PlacePinObject();
};
