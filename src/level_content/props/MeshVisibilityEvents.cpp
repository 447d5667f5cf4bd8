/*
 * Forwards the two visibility callbacks to events whose listeners are bound in data.
 */
#include "level_content/props/MeshVisibilityEvents.h"

#include "platform/core/Register.h"

PL_REGISTER(MeshVisibilityEvents)

void MeshVisibilityEvents::OnBecameVisible() { onBecameVisibleEvent.Invoke(); }
void MeshVisibilityEvents::OnBecameInvisible() { onBecameInvisibleEvent.Invoke(); }
