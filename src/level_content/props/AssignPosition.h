#pragma once

#include <string>

#include "platform/ComponentBase.h"

/// At start moves its object to the first object with a tag.
class AssignPosition : public Behaviour {
    PL_COMPONENT(AssignPosition, Behaviour)
    PL_FIELDS(ObjectToFollow)

    /// A tag.
    std::string ObjectToFollow;

    void Start() override;
};
