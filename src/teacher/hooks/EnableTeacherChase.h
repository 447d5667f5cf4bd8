#pragma once

#include "platform/ComponentBase.h"

/// Switched on, it sets the teacher on the player in a chase that ignores her sight.
class EnableTeacherChase : public Behaviour {
    PL_COMPONENT(EnableTeacherChase, Behaviour)

    void OnEnable() override;
};
