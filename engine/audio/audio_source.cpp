/*
 * Passes play and stop requests to the audio system and its mixer, which find a source's sounds by
 * its instance id, so no voice handle is kept here. Enabling registers the source; disabling or
 * destroying it unregisters it and stops its sound. Stopping, querying and teardown go through
 * Find and do nothing when there is no system.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace vantorel {

AudioSource::~AudioSource() {
    // After an OnDisable the registered_ flag is already clear, so this second Remove returns at
    // once.
    if (AudioSystem* s = AudioSystem::Find()) {
        s->Remove(this);
        s->mixer().StopSource(instanceId());
    }
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("Audio source on '{}' has no clip to play", gameObject()->name);
        return;
    }
    if (!isActiveAndEnabled()) return;
    AudioSystem& s = AudioSystem::Get();
    s.mixer().StopSource(instanceId());
    // A muted source still starts, at volume 0, so EndFrame can raise it once mute is cleared.
    s.Play(*this, clip, mute ? 0.0f : volume, loop, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    AudioSystem::Get().Play(*this, std::move(oneShot), mute ? 0.0f : volume * volumeScale, false, true);
}

void AudioSource::Stop() {
    if (AudioSystem* s = AudioSystem::Find()) s->mixer().StopSource(instanceId());
}

bool AudioSource::isPlaying() const {
    AudioSystem* s = AudioSystem::Find();
    return s && s->mixer().IsSourcePlaying(instanceId());
}

void AudioSource::OnEnable() {
    AudioSystem::Get().Add(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (AudioSystem* s = AudioSystem::Find()) {
        s->Remove(this);
        s->mixer().StopSource(instanceId());
    }
}

}  // namespace vantorel
