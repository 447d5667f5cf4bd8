/*
 * Queues CallEvent by its name on each enable, so renaming the method means changing the string
 * too.
 */
#include "game_core/triggers/DelayedEventCall.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DelayedEventCall)

void DelayedEventCall::OnEnable() { Invoke("CallEvent", callTime); }

void DelayedEventCall::CallEvent() { eventToCall.Invoke(); }
