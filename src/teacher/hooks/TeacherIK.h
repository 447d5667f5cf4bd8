#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Animator;
}

/// Authored references of the teacher's hand rig; it has no behaviour.
class TeacherIK : public Behaviour {
    PL_COMPONENT(TeacherIK, Behaviour)
    PL_FIELDS(myHandFinger, animator)

    Ref<Transform> myHandFinger;
    Ref<platform::Animator> animator;
};
