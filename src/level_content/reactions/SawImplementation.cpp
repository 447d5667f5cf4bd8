/*
 * Starts a looping move toward `to` and switches the saw off 2 s after enabling, whatever the
 * tween's length.
 */
#include "level_content/reactions/SawImplementation.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(SawImplementation)

void SawImplementation::OnEnable() {
    StartCutting();
    Invoke("DisableObject", 2);
}

void SawImplementation::StartCutting() {
    // A loop count of -1 repeats without end.
    platform::Tween::LocalMoveTo(transform(), to, duration).SetDelay(delay).SetEase(easing).SetLoops(-1, Looptype);
}

void SawImplementation::DisableObject() { gameObject().SetActive(false); }
