/*
 * Counts time each frame and, once the current interval has passed, draws a new interval and plays
 * a random clip at the object's position.
 */
#include "teacher/voice/RandomSounds.h"

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"

PL_REGISTER(RandomSounds)

void RandomSounds::Update() {
    // Being near the target pauses the count without resetting it: 5 seconds counted before stay 5
    // afterwards.
    if (Target && platform::Distance(transform().position(), Target->transform().position()) <= 2.5f) return;
    if (randomTime < timeCounter) {
        randomTime = Random::Range(6.0f, 18.0f);
        timeCounter = 0;
        ChooseMusic();
    }
    timeCounter += Time::deltaTime();
}

void RandomSounds::ChooseMusic() {
    // The integer range leaves out its upper bound, so picks are 0, 1 or 2.
    randomMusic = Random::Range(0, 3);
    // An authored list shorter than three has nothing at some picks: nothing plays then.
    if (static_cast<std::size_t>(randomMusic) >= duringPatroling.size()) {
        platform::Log::Warning("RandomSounds: '" + gameObject().name() + "' has " +
                               std::to_string(duringPatroling.size()) + " patrol clips; pick " +
                               std::to_string(randomMusic) + " plays nothing");
        return;
    }
    platform::AudioSource::PlayClipAtPoint(duringPatroling[static_cast<std::size_t>(randomMusic)], transform().position());
}
