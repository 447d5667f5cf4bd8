#pragma once

#include "platform/ComponentBase.h"

namespace Pranklore_5 {

/// On a window: the teacher opens it while she stands at it, in single play only.
class OpenWindowsByTeacher : public Behaviour {
    PL_COMPONENT(OpenWindowsByTeacher, Behaviour)
    PL_FIELDS(isTeacherOpenedDoor)

    bool isTeacherOpenedDoor = false;

    /// A closed window opens when she comes.
    void OnTriggerEnter(platform::Collider& other) override;
    /// The window toggles when she leaves, so one she opened or found open is closed again.
    void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace Pranklore_5
