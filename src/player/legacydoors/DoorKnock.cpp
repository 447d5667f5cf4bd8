/*
 * Does its work each time the object is enabled, then ends by switching off its grandparent, which
 * deactivates this object along with it.
 */
#include "player/legacydoors/DoorKnock.h"

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"

PL_REGISTER(DoorKnock)

void DoorKnock::OnEnable() {
    audio = GetComponent<AudioSource>();
    if (audio) audio->Play();
    if (NextPoint) NextPoint->SetActive(true);
    Invoke("Disable", 1.0f);
}

void DoorKnock::Disable() {
    Transform* parent = transform().parent();
    // A missing parent also gives a null grandparent, so both cases reach the error below.
    Transform* grandparent = parent ? parent->parent() : nullptr;
    if (grandparent) grandparent->gameObject().SetActive(false);
    else platform::Log::Error("DoorKnock on " + name() + ": no object two levels above it to switch off");
}
