#pragma once

#include "platform/ComponentBase.h"
#include "player/variants/ToolCollection.h"

/// The legacy tool that collects the object tagged "Necklace".
class NecklaceCollection : public ToolCollection {
    PL_COMPONENT(NecklaceCollection, ToolCollection)

    void OnEnable() override;
};
