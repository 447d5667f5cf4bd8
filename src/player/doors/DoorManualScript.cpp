/*
 * Passes the tag of whatever enters or leaves the volume to CheckForTeacher, in place of
 * DoorManual's own enter and exit handling.
 */
#include "player/doors/DoorManualScript.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

namespace Pranklore_5 {

PL_REGISTER(DoorManualScript)

void DoorManualScript::OnTriggerEnter(platform::Collider& other) { CheckForTeacher(other.gameObject().tag()); }
void DoorManualScript::OnTriggerExit(platform::Collider& other) { CheckForTeacher(other.gameObject().tag()); }

}  // namespace Pranklore_5
