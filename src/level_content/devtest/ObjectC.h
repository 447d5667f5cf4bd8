#pragma once

#include "platform/ComponentBase.h"

/// A scene-editing aid: once asked, replaces its children by one copy of a template and goes.
class ObjectC : public Behaviour {
    PL_COMPONENT(ObjectC, Behaviour)
    PL_FIELDS(objToCre, exec)

    TemplateRef objToCre;
    bool exec = false;

    void Update() override;
};
