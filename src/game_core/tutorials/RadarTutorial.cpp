/*
 * Entry changes only the object's own active state; exit sets the time scale outright, without
 * checking what had changed it or who is leaving.
 */
#include "game_core/tutorials/RadarTutorial.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(RadarTutorial)

void RadarTutorial::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().CompareTag(Constant::TAG::PLAYER)) gameObject().SetActive(false);
}

void RadarTutorial::OnTriggerExit(platform::Collider&) { Time::SetTimeScale(1); }
