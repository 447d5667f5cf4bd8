/*
 * All the work happens in OnEnable, so switching the object on is the trigger and switching it on
 * again repeats it.
 */
#include "level_content/triggers/TurnRadioOn.h"

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"

PL_REGISTER(TurnRadioOn)

void TurnRadioOn::OnEnable() {
    audio = Radio ? Radio->GetComponent<platform::AudioSource>() : nullptr;
    if (audio) {
        audio->SetEnabled(true);
        audio->Play();
    } else {
        platform::Log::Error("TurnRadioOn on " + name() + ": Radio has no audio source");
    }
    // Runs even when the radio has no source, so the next point still opens.
    if (NextPoint) NextPoint->SetActive(true);
    // A delayed call outlives the switch-off below, so the radio still plays its 10 s.
    Invoke("Disable", 10.0f);
    Transform* parent = transform().parent();
    Transform* grandparent = parent ? parent->parent() : nullptr;
    // With fewer than two ancestors nothing is switched off.
    if (grandparent) grandparent->gameObject().SetActive(false);
}

void TurnRadioOn::Disable() {
    if (audio) audio->Stop();
}
