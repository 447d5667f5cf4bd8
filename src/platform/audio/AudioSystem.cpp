/*
 * Holds a world's sound state and moves playback on once per frame. Sources join a list when they
 * start and are polled until they report nothing left; point sounds are bare countdowns with no
 * object behind them. A listed source stores its own index, so leaving costs one write, and
 * Animate closes the gaps after polling. The listener's pause skips all of this, which is why
 * sources then still count as playing.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/TimeSlack.h"

namespace platform {

namespace {
constexpr const char* kPointSource = "One shot audio";
}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world) {
    std::vector<LoadError> errors;
    clips_ = AudioClipLibrary::FromContent(world.content(), errors);
    for (const LoadError& e : errors) Log::Error(e.ToString());
}

void AudioSystem::AddClip(const std::string& name, float length) {
    clips_.Add(name, length);
    world_.content().AddAsset(AudioClipKind::kind, name);
}

void AudioSystem::SetPaused(bool paused) {
    // Setting the same value again leaves no record.
    if (paused_ == paused) return;
    paused_ = paused;
    Record(paused ? AudioOperation::Pause : AudioOperation::UnPause, "AudioListener", "", volume_, Vector3{0, 0, 0});
}

void AudioSystem::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSystem::PlayClipAtPoint(const AudioClip& clip, const Vector3& position, float volume) {
    if (clip.empty()) {
        Log::Warning("PlayClipAtPoint was called without a clip");
        return;
    }
    Record(AudioOperation::PlayOneShot, kPointSource, clip.name, volume, position);
    const double length = clips_.Length(clip.name);
    if (length > 0) pointSounds_.push_back(length);
    else Log::Warning("No audio clip named '" + clip.name + "'");
}

void AudioSystem::Record(AudioOperation operation, std::string source, std::string clip, float volume,
                         const Vector3& position) {
    log_.Add(AudioRecord{world_.frameCount(), world_.unscaledTime(), operation, std::move(source), std::move(clip),
                         volume, position});
}

void AudioSystem::StartAdvancing(AudioSource& source) {
    // A source already listed keeps its slot, since a second entry would advance it twice a frame.
    if (source.slot_ >= 0) return;
    source.slot_ = static_cast<int>(sounding_.size());
    sounding_.push_back(&source);
}

void AudioSystem::StopAdvancing(AudioSource& source) {
    if (source.slot_ < 0) return;
    // Only blanked, not erased: Animate may be walking the list, and erasing would shift the slots
    // of later sources.
    sounding_[static_cast<std::size_t>(source.slot_)] = nullptr;
    source.slot_ = -1;
    soundingDirty_ = true;
}

void AudioSystem::Animate(float, float unscaledDt) {
    if (paused_) return;
    for (AudioSource* source : sounding_)
        if (source && !source->Advance(unscaledDt)) StopAdvancing(*source);
    if (soundingDirty_) {
        std::size_t kept = 0;
        for (AudioSource* source : sounding_)
            if (source) {
                // Closes gaps in place: [A, null, C] becomes [A, C], with C moving from slot 2 to
                // 1. The write position never passes the entry being read.
                source->slot_ = static_cast<int>(kept);
                sounding_[kept++] = source;
            }
        sounding_.resize(kept);
        soundingDirty_ = false;
    }
    for (double& left : pointSounds_) left -= unscaledDt;
    std::erase_if(pointSounds_, [](double left) { return left <= kTimeSlack; });
}

}  // namespace platform
