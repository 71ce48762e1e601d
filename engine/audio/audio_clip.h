#pragma once

#include <cstdint>
#include <memory>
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
    int frames() const { return static_cast<int>(samples_.size() / static_cast<size_t>(channels_)); }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }  // seconds
    const std::vector<float>& samples() const { return samples_; }

  private:
    std::string name_;
    int frequency_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace vantorel
