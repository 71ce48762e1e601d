/*
 * Turns a recipe into samples in two passes. The first runs through the layers and adds each one's
 * tone or filtered noise, shaped by its envelope, into one shared buffer. The second saturates
 * that buffer if asked, scales it to the wanted peak and fades its tail before the clip is made.
 * Oscillator phases and filter state start afresh for each layer, while the noise generator runs
 * on from one layer to the next.
 */
#include "game/presentation/sound_composer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace vantorel {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(SoundComposer::kRate);

struct Noise {
    uint32_t s;
    // Dividing the 32-bit state by 2^31 and taking 1 off spreads the result over -1 to 1.
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

// Chamberlin state-variable filter.
struct Svf {
    float low = 0, band = 0;
    float Step(float x, float hz, float q, float& high) {
        // The cut-off is held to a fifth of the sample rate (9600 Hz), as this filter becomes
        // unstable when f grows too large.
        float f = 2.0f * std::sin(kPi * std::clamp(hz, 10.0f, kRate * 0.2f) / kRate);
        // The order matters: high uses the previous low and band, then band takes the new high,
        // and low the new band.
        high = x - low - band / std::max(q, 0.3f);
        band += f * high;
        low += f * band;
        return band;
    }
};

float Wave(SoundLayer::Wave w, float phase) {
    float p = phase - std::floor(phase);
    switch (w) {
        case SoundLayer::Wave::Sine:
            return std::sin(2 * kPi * p);
        case SoundLayer::Wave::Triangle:
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case SoundLayer::Wave::Square:
            return p < 0.5f ? 0.8f : -0.8f;
        case SoundLayer::Wave::Saw:
            return 2.0f * p - 1.0f;
    }
    return 0.0f;
}

}  // namespace

std::shared_ptr<AudioClip> SoundComposer::Render(const SoundRecipe& r, const std::string& name) {
    const float length = std::clamp(r.length, 0.01f, 5.0f);
    std::vector<float> mix(static_cast<size_t>(length * kRate), 0.0f);
    // One generator serves all layers, so adding or lengthening a noise layer changes the samples
    // of the noise layers after it.
    Noise noise{static_cast<uint32_t>(r.seed) * 2654435761u + 12345u};
    for (const SoundLayer& l : r.layers) {
        const float end = l.length > 0 ? std::min(length, l.start + l.length) : length;
        const size_t i0 = static_cast<size_t>(std::max(0.0f, l.start) * kRate);
        const size_t i1 = std::min(mix.size(), static_cast<size_t>(end * kRate));
        const float span = std::max(1e-4f, end - l.start);
        float phase = 0, modPhase = 0;
        Svf f;
        for (size_t i = i0; i < i1; ++i) {
            const float t = static_cast<float>(i) / kRate - l.start;
            const float u = t / span;
            // The sweep moves by equal ratios: from 400 to 100 Hz it passes 200 Hz halfway.
            const float hz = l.hzEnd > 0 ? l.hz * std::pow(l.hzEnd / l.hz, u) : l.hz;
            float env = std::min(1.0f, t / std::max(l.attack, 1e-4f));
            if (t > l.attack + l.hold) env *= std::exp(-(t - l.attack - l.hold) / std::max(l.decay, 1e-4f));
            // A few milliseconds of fade at the layer's own end, so that nothing clicks.
            env *= std::min(1.0f, (end - l.start - t) / 0.004f);
            float x = 0;
            if (l.kind == SoundLayer::Kind::Tone) {
                float fm = 0;
                if (l.fmRatio > 0) {
                    modPhase += hz * l.fmRatio / kRate;
                    fm = l.fmDepth * std::sin(2 * kPi * modPhase);
                }
                // Phase is summed sample by sample, so a sweeping pitch never makes the wave jump.
                phase += hz / kRate;
                // The modulator is in radians and phase in cycles, hence the division.
                x = Wave(l.wave, phase + fm / (2 * kPi));
            } else {
                float n = noise.Next(), high = 0;
                float band = f.Step(n, hz, l.q, high);
                switch (l.filter) {
                    case SoundLayer::Filter::None:
                        x = n;
                        break;
                    case SoundLayer::Filter::LowPass:
                        x = f.low;
                        break;
                    case SoundLayer::Filter::HighPass:
                        x = high;
                        break;
                    case SoundLayer::Filter::BandPass:
                        x = band;
                        break;
                }
            }
            mix[i] += x * env * l.gain;
        }
    }
    float peak = 0;
    for (float& v : mix) {
        if (r.drive > 1.0f) v = std::tanh(v * r.drive);
        peak = std::max(peak, std::fabs(v));
    }
    // A silent mix has a peak of 0 and must skip the division.
    if (peak > 0)
        for (float& v : mix) v *= std::clamp(r.peak, 0.0f, 1.0f) / peak;
    // The last 96 samples, 2 ms, ramp down so that the final one is exactly 0.
    size_t fade = std::min<size_t>(mix.size(), 96);
    for (size_t i = 0; i < fade; ++i)
        mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return AudioClip::FromFloat(name, SoundComposer::kRate, 1, std::move(mix));
}

}  // namespace vantorel
