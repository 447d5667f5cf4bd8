/*
 * Detaches the object, copies a chosen pose and can switch the object off later, all begun from
 * Start.
 */
#include "level_content/effects/PerishMeshBehaviour.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(PerishMeshBehaviour)

void PerishMeshBehaviour::Start() {
    // Detaching comes first, so the pose is applied to the already unparented object.
    if (setUnParent) transform().SetParent(nullptr);
    if (parent) {
        if (getParentPosition) transform().SetPosition(parent->transform().position());
        if (getParentRotation) transform().SetRotation(parent->transform().rotation());
    }
    if (disableAfterSometime) StartCoroutine(DisableLater());
}

Routine PerishMeshBehaviour::DisableLater() {
    co_await WaitForSeconds{disableTime};
    gameObject().SetActive(false);
}
