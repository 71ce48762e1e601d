#pragma once

#include <memory>

#include "engine/core/component.h"

namespace vantorel {

class AudioClip;

// Plays clips (2D: no position). Play restarts the source's clip; PlayOneShot layers a clip over
// whatever plays. Disabling the source or its object stops it.
class AudioSource : public Component {
  public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0..1; changes apply to the sound already playing
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    bool registered_ = false;
};

}  // namespace vantorel
