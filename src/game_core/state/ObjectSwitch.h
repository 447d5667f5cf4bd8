#pragma once

// Switching an authored object that may be missing: the HUD's screens and panels are optional
// in data, so every switch tests the handle first.

#include "platform/ComponentBase.h"

/// Switches the object on or off; a missing object is skipped.
inline void ShowIfPresent(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
