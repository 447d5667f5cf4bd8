#include "player/legacydoors/KeyBeneathDoorMat.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

PL_REGISTER(KeyBeneathDoorMat)

void KeyBeneathDoorMat::OnInteraction() {
    ShowButton(false);
    if (objCol) objCol->SetEnabled(false);
    EnableKeyObject();
}

void KeyBeneathDoorMat::EnableKeyObject() {
    if (mObject) {
        // The target mixes spaces: x is local, y and z are the mat's current world values.
        const Vector3 world = mObject->transform().position();
        platform::Tween::LocalMoveTo(mObject->transform(), {3, world.y, world.z}, 1.0f);
    }
    if (key) key->SetActive(true);
}
