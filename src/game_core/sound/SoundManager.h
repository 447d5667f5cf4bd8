#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// The shared player of short sound effects, kept across scene loads. One effects source, so a
/// new effect cuts the one still playing.
class SoundManager : public Behaviour {
    PL_COMPONENT(SoundManager, Behaviour)
    PL_FIELDS(efxSource, FootStepSound, TrapAlertSource, clickSource, lowPitchRange, highPitchRange, TrapAlertTime,
              SCREAM, DOOR_OPEN, OPEN_DOOR, CLOSE_DOOR, HIDE, UNHIDE, GRAVESOUND, CARDCOLLECTION, DOORLOCK, RUNNING,
              UNLOCKINGWITHKEY, STUNGUN, VEXAPIN, MAINDOOROPENSOUND, MAINDOORCLOSESOUND, BUTTONCLICKSOUND,
              WINDOWOPENSOUND, WINDOWCLOSESOUND, CABINOPENSOUND, CABINCLOSESOUND, DROPSOUND, LOCKOPENSOUND,
              DOORSHAKESOUND, FireSound, buttonClick, FOOTSTEP, NEARNEIGHBOUR)

    PL_NESTED_ENUM(SoundEfect, CLICK, FOOTSTEP, DOOR_OPEN, SCREAM, OPEN_DOOR, CLOSE_DOOR, HIDE, UNHIDE, GRAVE_SOUND,
                   CARD_COLLECTION, DOOR_LOCK, RUNNING, BREATH, UNLOCKING_WITH_KEY, STUN_GUN, VEXA_PIN_REACTION,
                   TrapAlert, MAINDOOROPENSOUND, MAINDOORCLOSESOUND, BUTTONCLICKSOUND, WINDOWOPENSOUND,
                   WINDOWCLOSESOUND, CABINOPENSOUND, CABINCLOSESOUND, DROPSOUND, LOCKOPENSOUND, DOORSHAKESOUND, FIRE)

    /// The manager created last.
    inline static Ref<SoundManager> instance;

    Ref<AudioSource> efxSource, FootStepSound, TrapAlertSource, clickSource;
    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;
    float TrapAlertTime = 5;  // declared; nothing reads it

    AudioClip SCREAM, DOOR_OPEN, OPEN_DOOR, CLOSE_DOOR, HIDE, UNHIDE, GRAVESOUND, CARDCOLLECTION, DOORLOCK, RUNNING,
        UNLOCKINGWITHKEY, STUNGUN, VEXAPIN, MAINDOOROPENSOUND, MAINDOORCLOSESOUND, BUTTONCLICKSOUND, WINDOWOPENSOUND,
        WINDOWCLOSESOUND, CABINOPENSOUND, CABINCLOSESOUND, DROPSOUND, LOCKOPENSOUND, DOORSHAKESOUND, FireSound;
    AudioClip buttonClick, FOOTSTEP, NEARNEIGHBOUR;  // authored, played by nothing

    void Awake() override;

    /// Plays the named effect.
    void PlaySound(SoundEfect sound);
    /// Plays `clip` from the start on the effects source at `volume`, cutting what it played.
    void PlaySingle(const AudioClip& clip, float volume);
    /// Plays `source`; with `delayToStop` above 0 stops it that many seconds of scaled time later.
    void PlaySingle(AudioSource* source, float delayToStop);
    void StopSingle(AudioSource* source);
    void PlayFootstep();
    /// One clip of `clips` at a random pitch within the range; the pitch stays for later effects.
    void RandomizeSfx(const std::vector<AudioClip>& clips);
    /// Only RUNNING does anything: it stops the audio source of the manager's own object.
    void StopSound(SoundEfect sound);

private:
    Routine StopAfter(Ref<AudioSource> source, float seconds);
};
