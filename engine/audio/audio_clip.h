#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vantorel {

// A sound held in memory: float samples from -1 to 1, interleaved by channel (1 or 2 channels),
// at `frequency` frames per second.
class AudioClip {
  public:
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);

    static std::shared_ptr<AudioClip> FromFloat(std::string name, int frequency, int channels,
                                                std::vector<float> samples);
    // A clip of `frames` frames whose samples `make` produces (frames * channels of them) when
    // they are first read, from whichever thread reads first: a run that never mixes them (a
    // headless one) never pays for making them.
    static std::shared_ptr<AudioClip> Deferred(std::string name, int frequency, int channels, int frames,
                                               std::function<std::vector<float>()> make);
    static std::shared_ptr<AudioClip> FromPCM16(std::string name, int frequency, int channels,
                                                const std::vector<int16_t>& samples);
    // Reads a RIFF/WAVE file of 8, 16, 24 or 32-bit integer or 32-bit float PCM, 1 or 2 channels.
    // Null with an error naming the file and the fault otherwise.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    // Writes 16-bit PCM WAVE; false (logged) on failure.
    bool WriteWav(const std::string& path) const;

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int frames() const { return frames_; }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }  // seconds
    const std::vector<float>& samples() const {
        if (pending_.load(std::memory_order_acquire)) MakeNow();
        return samples_;
    }

  private:
    void MakeNow() const;
    std::string name_;
    int frequency_;
    int channels_;
    int frames_;
    mutable std::vector<float> samples_;
    mutable std::function<std::vector<float>()> make_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> pending_{false};
};

}  // namespace vantorel
