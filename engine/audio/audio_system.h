#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"

namespace vantorel {

class AudioClip;
class AudioDevice;
class AudioMixer;
class AudioRecorder;
class AudioSource;
class NullAudioDevice;
struct PlayRecord;

// Owns the mixer and the output device: SDL audio in a window, the null device headless or when
// no device opens. At the end of each frame it applies the sources' volumes and the master
// switch, and moves the null device's voices on by the frame's real time.
class AudioSystem : public EngineSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;
    int order() const override { return 300; }
    void EndFrame() override;

    static AudioSystem* Find();
    static AudioSystem& Get();  // made on first use

    AudioMixer& mixer() { return *mixer_; }
    // The null device when sound goes nowhere (headless), else null.
    NullAudioDevice* nullDevice();
    // Replaces the device by a null one (tests; a device that went away).
    void UseNullDevice();
    // Writes everything mixed from now on into a WAVE file at `path` (completed when recording
    // stops or the system goes); false (logged) when the file cannot be made.
    bool RecordTo(const std::string& path);
    // Ends the recording and completes its file; false when it could not be written.
    bool StopRecording();

    // Starts a clip for a source; the null device records it.
    void Play(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
              bool oneShot);
    void Add(AudioSource* s);
    void Remove(AudioSource* s);

  private:
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    bool sdlAudio_ = false;  // SDL's audio started (SdlAudioDevice::StartSubsystem)
    std::shared_ptr<AudioRecorder> recorder_;
    std::vector<AudioSource*> sources_;
    std::vector<std::pair<uint64_t, float>> volumes_;  // scratch for EndFrame
};

}  // namespace vantorel
