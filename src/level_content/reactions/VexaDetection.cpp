/*
 * Deactivates `Trap` once `DisableTrapTime` seconds have passed since the teacher entered;
 * colliders without her tag are ignored, and a missing trap is skipped.
 */
#include "level_content/reactions/VexaDetection.h"

#include "level_content/reactions/ReactionSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

namespace Pranklore_5 {

PL_REGISTER(VexaDetection)

void VexaDetection::OnTriggerEnter(platform::Collider& other) {
    if (reaction_support::IsTeacher(other)) Invoke("DisableTrap", DisableTrapTime);
}

void VexaDetection::DisableTrap() {
    if (Trap) Trap->SetActive(false);
}

}  // namespace Pranklore_5
