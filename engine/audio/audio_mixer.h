#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace vantorel {

class AudioClip;
class AudioRecorder;

// Sums the playing voices into stereo float frames at the device's rate. Voices belong to a
// source (an id) so that the source can stop them or change their volume. Called from the main
// thread (play, stop, volume) and from the audio device's thread (Mix), so it locks inside.
class AudioMixer {
  public:
    explicit AudioMixer(int outputRate = 48000) : rate_(outputRate) {}

    // Starts a voice; returns its id.
    uint32_t Play(std::shared_ptr<const AudioClip> clip, uint64_t source, float volume, bool loop,
                  bool oneShot);
    void StopSource(uint64_t source);
    void StopAll();
    // Volume of the source's voices that were started with Play (one-shots keep their own scale
    // × the source volume given when they started).
    void SetSourceVolume(uint64_t source, float volume);
    // The same for many sources at once (one lock for all of them).
    void SetSourceVolumes(const std::vector<std::pair<uint64_t, float>>& volumes);
    bool IsSourcePlaying(uint64_t source) const;
    int voiceCount() const;

    // Master volume 0..1 and mute, applied to everything.
    void SetMaster(float volume, bool muted);

    // Fills `frames` stereo frames (2 floats each) and advances the voices.
    void Mix(float* out, int frames);
    // Advances the voices by `seconds` without producing sound (the null device).
    void Advance(double seconds);
    int outputRate() const { return rate_; }
    void SetOutputRate(int rate) { rate_ = rate; }
    // Everything mixed from now on also goes to `recorder` (none: nothing is recorded).
    void SetRecorder(std::shared_ptr<AudioRecorder> recorder);
    bool isRecording() const;

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in clip frames
        float volume = 1;
        bool loop = false;
        bool oneShot = false;
        uint64_t source = 0;
        uint32_t id = 0;
    };
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    uint32_t nextId_ = 1;
    int rate_;
    float master_ = 1.0f;
    bool muted_ = false;
    std::shared_ptr<AudioRecorder> recorder_;
};

}  // namespace vantorel
