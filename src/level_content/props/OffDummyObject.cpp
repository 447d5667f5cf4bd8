/*
 * Deactivates one referenced object whenever its own is enabled.
 */
#include "level_content/props/OffDummyObject.h"

#include "platform/core/Register.h"

PL_REGISTER(OffDummyObject)

void OffDummyObject::OnEnable() {
    if (DummyObject) DummyObject->SetActive(false);
}
