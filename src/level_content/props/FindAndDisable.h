#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"

/// Each time it is enabled: switches off the active scene objects of the listed names.
class FindAndDisable : public Behaviour {
    PL_COMPONENT(FindAndDisable, Behaviour)
    PL_FIELDS(objectsToDisableNames)

    std::vector<std::string> objectsToDisableNames;

    void OnEnable() override;
};
