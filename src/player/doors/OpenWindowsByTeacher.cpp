/*
 * Lets the enemy-tagged character work the InteractableDoor on the same object by entering and
 * leaving the trigger. It calls OpenCloseDoor directly, so the timed lists that OnInteraction
 * starts do not run.
 */
#include "player/doors/OpenWindowsByTeacher.h"

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "player/doors/InteractableDoor.h"
#include "player/doors/OpeningPropSupport.h"

namespace Pranklore_5 {

PL_REGISTER(OpenWindowsByTeacher)

void OpenWindowsByTeacher::OnTriggerEnter(platform::Collider& other) {
    if (!CentralVariables::SinglePlay() || !other.gameObject().CompareTag(Constant::TAG::ENEMY)) return;
    if (isTeacherOpenedDoor) return;
    // Set even when the window already stands open, so repeated entries do nothing until an exit
    // clears it.
    isTeacherOpenedDoor = true;
    auto* window = GetComponent<InteractableDoor>();
    if (window && !window->isDoorOpen) window->OpenCloseDoor();
}

void OpenWindowsByTeacher::OnTriggerExit(platform::Collider& other) {
    if (!CentralVariables::SinglePlay() || !other.gameObject().CompareTag(Constant::TAG::ENEMY)) return;
    isTeacherOpenedDoor = false;
    if (auto* window = GetComponent<InteractableDoor>()) window->OpenCloseDoor();
}

}  // namespace Pranklore_5
