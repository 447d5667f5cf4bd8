#pragma once

#include "platform/ComponentBase.h"

/// Holds the level's shared objects that several pranks use.
class LinkEnvironmentUtility : public Behaviour {
    PL_COMPONENT(LinkEnvironmentUtility, Behaviour)
    PL_FIELDS(brokenChair)

    /// The scene's shared broken chair.
    Ref<GameObject> brokenChair;
};
