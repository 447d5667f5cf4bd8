/*
 * Receives trigger entries and discards them; `other` is unused.
 */
#include "level_content/reactions/PinPinched.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(PinPinched)

void PinPinched::OnTriggerEnter(platform::Collider& other) { (void)other; }
