#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace vantorel {

class AudioClip;

// The game's little sound library, made at start instead of shipped as files: mono, 48 kHz,
// each normalised to a peak of 0.85. Same output on every run; each is made once per process
// and the same clip is handed out afterwards.
class SoundSynth {
  public:
    static constexpr int kRate = 48000;
    static std::shared_ptr<AudioClip> Whoosh();   // a thrown weapon cutting the air, 0.32 s
    static std::shared_ptr<AudioClip> Thud();     // a hit landing, 0.35 s
    static std::shared_ptr<AudioClip> Click();    // a button, 0.04 s
    static std::shared_ptr<AudioClip> Tick();     // a countdown beat, 0.09 s
    static std::shared_ptr<AudioClip> Fanfare();  // a win, 1.5 s
    static std::shared_ptr<AudioClip> Sting();    // a loss, 1.0 s
    // By lower-case name ("whoosh", "thud", "click", "tick", "fanfare", "sting"); null otherwise.
    static std::shared_ptr<AudioClip> ByName(std::string_view name);
    static std::vector<std::string_view> names();
    // Whether ByName knows `name`, without making the sound.
    static bool IsBuiltIn(std::string_view name);
};

}  // namespace vantorel
