/*
 * Turns effect names into clips and plays them. PlaySound sends most names to the clip overload of
 * PlaySingle, which shares efxSource; clicks and footsteps have sources of their own and so do not
 * cut a running effect. Callers with their own AudioSource use the other PlaySingle overload,
 * whose timed stop runs as a coroutine on this lasting object.
 */
#include "game_core/sound/SoundManager.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(SoundManager)

void SoundManager::Awake() {
    // No test for an earlier manager: a scene that carries its own replaces the instance.
    instance = this;
    // Lets the manager, and any delayed stop it is running, outlive a scene load.
    DontDestroyOnLoad(&gameObject());
}

void SoundManager::PlaySound(SoundEfect sound) {
    // Lists each value without a default, so a compiler can warn when a new effect has no case.
    switch (sound) {
        case SoundEfect::CLICK:
            // The same clip as BUTTONCLICKSOUND, but as a one-shot on its own source, so quick
            // clicks overlap instead of restarting.
            if (clickSource) clickSource->PlayOneShot(BUTTONCLICKSOUND);
            return;
        case SoundEfect::FOOTSTEP: PlayFootstep(); return;
        case SoundEfect::BREATH:
        // Accepted but silent: both names return without playing.
        case SoundEfect::TrapAlert: return;
        case SoundEfect::DOOR_OPEN: PlaySingle(DOOR_OPEN, 1); return;
        case SoundEfect::SCREAM: PlaySingle(SCREAM, 1); return;
        case SoundEfect::OPEN_DOOR: PlaySingle(OPEN_DOOR, 1); return;
        case SoundEfect::CLOSE_DOOR: PlaySingle(CLOSE_DOOR, 1); return;
        case SoundEfect::HIDE: PlaySingle(HIDE, 1); return;
        case SoundEfect::UNHIDE: PlaySingle(UNHIDE, 1); return;
        case SoundEfect::GRAVE_SOUND: PlaySingle(GRAVESOUND, 1); return;
        case SoundEfect::CARD_COLLECTION: PlaySingle(CARDCOLLECTION, 1); return;
        case SoundEfect::DOOR_LOCK: PlaySingle(DOORLOCK, 1); return;
        case SoundEfect::RUNNING: PlaySingle(RUNNING, 1); return;
        case SoundEfect::UNLOCKING_WITH_KEY: PlaySingle(UNLOCKINGWITHKEY, 1); return;
        case SoundEfect::STUN_GUN: PlaySingle(STUNGUN, 1); return;
        case SoundEfect::VEXA_PIN_REACTION: PlaySingle(VEXAPIN, 1); return;
        // The qualified name is the enum value and the bare one the clip field, here and in the
        // other cases that share a name.
        case SoundEfect::MAINDOOROPENSOUND: PlaySingle(MAINDOOROPENSOUND, 1); return;
        case SoundEfect::MAINDOORCLOSESOUND: PlaySingle(MAINDOORCLOSESOUND, 1); return;
        case SoundEfect::BUTTONCLICKSOUND: PlaySingle(BUTTONCLICKSOUND, 1); return;
        case SoundEfect::WINDOWOPENSOUND: PlaySingle(WINDOWOPENSOUND, 1); return;
        case SoundEfect::WINDOWCLOSESOUND: PlaySingle(WINDOWCLOSESOUND, 1); return;
        case SoundEfect::CABINOPENSOUND: PlaySingle(CABINOPENSOUND, 1); return;
        case SoundEfect::CABINCLOSESOUND: PlaySingle(CABINCLOSESOUND, 1); return;
        case SoundEfect::DROPSOUND: PlaySingle(DROPSOUND, 1); return;
        case SoundEfect::LOCKOPENSOUND: PlaySingle(LOCKOPENSOUND, 1); return;
        case SoundEfect::DOORSHAKESOUND: PlaySingle(DOORSHAKESOUND, 1); return;
        case SoundEfect::FIRE: PlaySingle(FireSound, 1); return;
    }
}

// Sets volume and clip but not pitch, so a pitch chosen by RandomizeSfx still applies here.
void SoundManager::PlaySingle(const AudioClip& clip, float volume) {
    if (!efxSource) return;
    efxSource->volume = volume;
    efxSource->clip = clip;
    efxSource->Play();
}

// The number means seconds here, not volume as in the clip overload. At 0 or below no stop is
// scheduled.
void SoundManager::PlaySingle(AudioSource* source, float delayToStop) {
    if (!source) return;
    source->Play();
    if (delayToStop > 0) StartCoroutine(StopAfter(Ref<AudioSource>(source), delayToStop));
}

Routine SoundManager::StopAfter(Ref<AudioSource> source, float seconds) {
    co_await WaitForSeconds{seconds};
    // Tested after the wait, since the source may have gone with its scene in the meantime.
    if (source) source->Stop();
}

void SoundManager::StopSingle(AudioSource* source) {
    if (source) source->Stop();
}

void SoundManager::PlayFootstep() {
    if (FootStepSound) FootStepSound->Play();
}

void SoundManager::RandomizeSfx(const std::vector<AudioClip>& clips) {
    if (clips.empty() || !efxSource) return;
    // The upper bound is exclusive: 3 clips give an index from 0 to 2.
    const int index = Random::Range(0, static_cast<int>(clips.size()));
    efxSource->pitch = Random::Range(lowPitchRange, highPitchRange);
    efxSource->clip = clips[static_cast<std::size_t>(index)];
    efxSource->Play();
}

// PlaySound plays RUNNING on efxSource, so this silences it only where efxSource is the source on
// this same object.
void SoundManager::StopSound(SoundEfect sound) {
    if (sound != SoundEfect::RUNNING) return;
    if (auto* own = GetComponent<AudioSource>()) own->Stop();
}
