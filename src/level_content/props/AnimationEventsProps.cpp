/*
 * Deactivates a prop after a delay, or sets the named parent's state at once.
 */
#include "level_content/props/AnimationEventsProps.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(AnimationEventsProps)

void AnimationEventsProps::DeActiveObject(float time) { Invoke("TOObject", time); }

void AnimationEventsProps::TOObject() {
    if (parentToTurnOff) parentToTurnOff->SetActive(false);
    else gameObject().SetActive(false);
}

void AnimationEventsProps::TurnParenObject(int i) {
    // Unlike `TOObject` there is no fallback to the own object: without a parent nothing changes.
    if (parentToTurnOff) parentToTurnOff->SetActive(i == 1);
}
