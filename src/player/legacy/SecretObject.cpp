/*
 * Reveals a hidden object when pressed, switches off its own box collider, hides the button and
 * slides mObject along y over 1 s.
 */
#include "player/legacy/SecretObject.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tween.h"

PL_REGISTER(SecretObject)

void SecretObject::enableSecretObject() {
    if (HiddenObject) HiddenObject->SetActive(true);
}

void SecretObject::OnInteraction() {
    enableSecretObject();
    if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
    ShowButton(false);
    // The tween is given a y value of 4 in local space; an unset mObject just skips the slide.
    if (mObject) platform::Tween::LocalMoveTo(mObject->transform(), platform::Tween::Axis::Y, 4.0f, 1.0f);
}
