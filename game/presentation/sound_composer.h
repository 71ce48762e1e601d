#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vantorel {

class AudioClip;

// One voice of a synthesised sound: a tone or filtered noise with its own envelope. Times are
// seconds from the start of the sound, frequencies hertz.
struct SoundLayer {
    enum class Kind { Tone, Noise };
    enum class Wave { Sine, Triangle, Square, Saw };
    enum class Filter { None, LowPass, HighPass, BandPass };
    Kind kind = Kind::Tone;
    Wave wave = Wave::Sine;
    Filter filter = Filter::None;
    float start = 0.0f;
    float hz = 440.0f;      // tone pitch, or the filter's centre / cut-off for noise
    float hzEnd = 0.0f;     // pitch (or cut-off) at the end of the layer, swept exponentially; 0 = no sweep
    float q = 1.0f;         // band-pass sharpness
    float attack = 0.005f;  // rise to full level
    float hold = 0.0f;      // time at full level before the decay
    float decay = 0.1f;     // exponential fall: the level drops to 1/e every `decay` seconds
    float length = 0.0f;    // the layer ends this long after `start` (0 = at the end of the sound)
    float gain = 1.0f;
    float fmRatio = 0.0f;  // tones: a modulator at hz × ratio (0 = none), for bells and metal
    float fmDepth = 0.0f;  // modulation index
};

// A sound described as layers (assets/sounds/*.json), mixed, softly saturated and normalised.
struct SoundRecipe {
    float length = 0.3f;  // seconds, 0.01..5
    float drive = 1.0f;   // > 1 saturates (tanh) before normalising: thicker hits
    float peak = 0.85f;   // normalised peak level
    int seed = 1;         // noise seed: the same recipe always gives the same samples
    std::vector<SoundLayer> layers;
};

// Renders recipes into mono 48 kHz clips. Same recipe, same samples, on every machine.
class SoundComposer {
  public:
    static constexpr int kRate = 48000;
    static std::shared_ptr<AudioClip> Render(const SoundRecipe& recipe, const std::string& name);
};

}  // namespace vantorel
