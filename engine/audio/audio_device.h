#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vantorel {

class AudioMixer;

// What a sound start looked like, as the null device keeps it.
struct PlayRecord {
    std::string clip;
    std::string source;   // the source object's name
    float volume = 1.0f;  // 0..1, after the source's volume (before the master volume)
    bool loop = false;
    bool oneShot = false;
    bool muted = false;  // the master switch was off, so nothing was heard
    double time = 0.0;   // game seconds since start
};

// Where the mixed sound goes: the SDL audio device, or nowhere (headless, or no device).
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual bool isNull() const = 0;
    // Called for every sound start.
    virtual void OnPlay(const PlayRecord&) {}
    // Called once per frame with the frame's real duration; the null device moves the voices on.
    virtual void OnFrame(double /*seconds*/) {}
};

// Keeps a list of what played (tests read it) and advances the mixer in step with the frames.
// While the mixer records, it mixes each frame's share of samples instead (so that the recording
// follows the game's own time, virtual or not).
class NullAudioDevice : public AudioDevice {
  public:
    explicit NullAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}
    bool isNull() const override { return true; }
    void OnPlay(const PlayRecord& r) override { plays_.push_back(r); }
    void OnFrame(double seconds) override;
    const std::vector<PlayRecord>& plays() const { return plays_; }
    void Clear() { plays_.clear(); }

  private:
    AudioMixer& mixer_;
    std::vector<PlayRecord> plays_;
    std::vector<float> block_;
    double owed_ = 0;  // frames of output due but not mixed yet (the fraction of a frame)
};

// Stereo float output through SDL2; the device's thread pulls from the mixer.
class SdlAudioDevice : public AudioDevice {
  public:
    // SDL's audio, started once for the audio system's life: it stays up after a failed open too,
    // as stopping it waits for SDL's device-watch thread (up to a tenth of a second), which a
    // start on a machine without sound need not pay. False (and a warning) when it cannot start.
    static bool StartSubsystem();
    static void StopSubsystem();
    // Null (and a warning) when no audio device can be opened; SDL's audio must be started.
    static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer);
    // Sample frames per device callback for devices opened from now on (a power of two). 512 by
    // default, about 10 ms; a browser, whose audio waits on the page's own thread between frames,
    // needs more.
    static void SetBufferFrames(int frames);
    ~SdlAudioDevice() override;
    bool isNull() const override { return false; }

  private:
    SdlAudioDevice() = default;
    static void Callback(void* user, unsigned char* stream, int len);
    AudioMixer* mixer_ = nullptr;
    unsigned int device_ = 0;
};

}  // namespace vantorel
