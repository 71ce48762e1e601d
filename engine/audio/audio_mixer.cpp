/*
 * Keeps the list of playing voices and turns it into sound. Play appends a voice, Mix resamples
 * each one to the output rate and adds it into a stereo buffer, and voices that have run out are
 * dropped at the end of Mix or Advance. Advance moves the same positions by time alone, with no
 * sound. One mutex that is not recursive guards the list, the master level and the recorder, and
 * each method here takes it, so none may call another while holding it.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_recorder.h"

namespace vantorel {

uint32_t AudioMixer::Play(std::shared_ptr<const AudioClip> clip, uint64_t source, float volume, bool loop,
                          bool oneShot) {
    std::lock_guard lock(mutex_);
    Voice v;
    v.clip = std::move(clip);
    v.source = source;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.loop = loop;
    v.oneShot = oneShot;
    v.id = nextId_++;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioMixer::StopSource(uint64_t source) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void AudioMixer::SetSourceVolume(uint64_t source, float volume) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.source == source && !v.oneShot) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::SetSourceVolumes(const std::vector<std::pair<uint64_t, float>>& volumes) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.oneShot) continue;
        // The search does not stop at the first match, so if a source is listed twice the later
        // volume wins.
        for (const auto& [source, volume] : volumes)
            if (v.source == source) v.volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

bool AudioMixer::IsSourcePlaying(uint64_t source) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; });
}

int AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::SetMaster(float volume, bool muted) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
    muted_ = muted;
}

void AudioMixer::Mix(float* out, int frames) {
    // The voices are added onto the buffer, so it must start at zero; with no voices this leaves
    // silence.
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    float master = muted_ ? 0.0f : master_;
    for (Voice& v : voices_) {
        const AudioClip& c = *v.clip;
        const std::vector<float>& s = c.samples();
        int n = c.frames();
        int ch = c.channels();
        if (n == 0) {
            // Position 1 lies past the end of an empty clip, so the sweep below drops the voice
            // unless it loops. Skipping the rest also avoids fmod by zero.
            v.position = 1;
            continue;
        }
        // Clip frames per output frame: a 24000 Hz clip at 48000 Hz output steps by 0.5.
        double step = static_cast<double>(c.frequency()) / rate_;
        float gain = v.volume * master;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= n) {
                if (!v.loop) break;
                // The remainder is kept so that the loop stays in time: with 100 frames, 100.5
                // wraps to 0.5, not 0.
                v.position = std::fmod(v.position, static_cast<double>(n));
            }
            int i0 = static_cast<int>(v.position);
            // The last frame blends into frame 0 when looping, otherwise into itself, so nothing
            // is read past the end.
            int i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
            float t = static_cast<float>(v.position - i0);
            float l0 = s[static_cast<size_t>(i0 * ch)], l1 = s[static_cast<size_t>(i1 * ch)];
            // The right side takes the last channel: index 0 for mono, which puts the same sound
            // on both sides, and index 1 for stereo.
            float r0 = s[static_cast<size_t>(i0 * ch + ch - 1)],
                  r1 = s[static_cast<size_t>(i1 * ch + ch - 1)];
            out[i * 2] += (l0 + (l1 - l0) * t) * gain;
            out[i * 2 + 1] += (r0 + (r1 - r0) * t) * gain;
            v.position += step;
        }
    }
    // Done after the loop, since erasing inside it would upset the iteration.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.clip->frames(); });
    // Soft limit: many voices at once bend gently instead of clipping hard.
    for (int i = 0; i < frames * 2; ++i) {
        // The curve joins the straight part at 0.8 and levels off towards 1: an input of 1.0 comes
        // out at about 0.95.
        float x = out[i];
        if (x > 0.8f || x < -0.8f)
            out[i] = std::copysign(0.8f + 0.2f * std::tanh((std::fabs(x) - 0.8f) / 0.2f), x);
    }
    if (recorder_) recorder_->Append(out, frames);
}

void AudioMixer::SetRecorder(std::shared_ptr<AudioRecorder> recorder) {
    std::lock_guard lock(mutex_);
    recorder_ = std::move(recorder);
}

bool AudioMixer::isRecording() const {
    std::lock_guard lock(mutex_);
    return recorder_ != nullptr;
}

void AudioMixer::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        // Positions count clip frames, so the clip's own rate applies: 0.5 s at 44100 Hz is 22050
        // frames.
        v.position += seconds * v.clip->frequency();
        if (v.loop && v.clip->frames() > 0)
            v.position = std::fmod(v.position, static_cast<double>(v.clip->frames()));
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.clip->frames(); });
}

}  // namespace vantorel
