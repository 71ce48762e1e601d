#pragma once

namespace vantorel {

// The global sound switch: a master volume (0..1) and a mute that the game's sound setting
// drives. Values outlive scenes and engines.
class AudioListener {
  public:
    static float volume();
    static void SetVolume(float volume);
    static bool muted();
    static void SetMuted(bool muted);
};

}  // namespace vantorel
