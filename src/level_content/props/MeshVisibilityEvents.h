#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

/// Raises data-bound calls when a camera starts or stops seeing the renderer on its object.
class MeshVisibilityEvents : public Behaviour {
    PL_COMPONENT(MeshVisibilityEvents, Behaviour)
    PL_FIELDS(onBecameVisibleEvent, onBecameInvisibleEvent)
    PL_METHODS(OnBecameVisible, OnBecameInvisible)

    platform::Event<> onBecameVisibleEvent;
    platform::Event<> onBecameInvisibleEvent;

    void OnBecameVisible();
    void OnBecameInvisible();
};
