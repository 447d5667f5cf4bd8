/*
 * Deactivates its own object when an animation event calls it.
 */
#include "level_content/props/EffectHandling.h"

#include "platform/core/Register.h"

PL_REGISTER(EffectHandling)

void EffectHandling::DisableObject() { gameObject().SetActive(false); }
