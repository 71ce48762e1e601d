/*
 * Computes six short mono sounds from sines, filtered noise and envelopes. Each maker fills a
 * zeroed buffer sample by sample, and Finished then levels it and fades its end before it becomes
 * an AudioClip. The public functions hold their clip in a local static, so the first call does the
 * work and later ones share the result. The two tunes go through Made, which puts the work off in
 * a headless run.
 */
#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/application.h"

namespace vantorel {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRateF = static_cast<float>(SoundSynth::kRate);

// Xorshift noise in about -1 to 1. Each maker starts its own generator from the same seed, so a
// sound does not depend on which others were made before it. The state must not be zero, or it
// would stay zero.
struct Noise {
    uint32_t s = 0x1234567u;
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

// Chamberlin state-variable filter: band-pass and low-pass outputs.
struct Svf {
    // The filter's memory from sample to sample: each signal needs its own Svf and exactly one
    // Band or Low call per sample, since Low runs Band itself.
    float low = 0, band = 0;
    float Band(float x, float hz, float q) {
        // The cutoff is capped at 9600 Hz, which keeps the coefficient below about 1.18, because
        // this filter turns unstable at high cutoffs. At 900 Hz it is about 0.118.
        float f = 2.0f * std::sin(kPi * std::min(hz, kRateF * 0.2f) / kRateF);
        // A larger q feeds back less of the band output, giving less damping and a narrower, more
        // ringing band.
        float high = x - low - band / q;
        band += f * high;
        low += f * band;
        return band;
    }
    float Low(float x, float hz) {
        Band(x, hz, 0.7f);
        return low;
    }
};

std::vector<float> Buffer(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kRateF), 0.0f);
}

std::vector<float> Finished(std::vector<float> s) {
    // The gain comes from the loudest sample: a peak of 1.7 gives a factor of 0.5. A silent buffer
    // is left alone, as it would divide by zero.
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (float& v : s) v *= 0.85f / peak;
    // A few milliseconds of fade at the end so that nothing clicks when the sound stops.
    size_t fade = std::min<size_t>(s.size(), 96);
    // Counts back from the end: the last sample is multiplied by 0, the one before by 1/96, over
    // 96 samples or 2 ms.
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / fade;
    return s;
}

std::shared_ptr<AudioClip> Finish(const char* name, std::vector<float> s) {
    return AudioClip::FromFloat(name, SoundSynth::kRate, 1, Finished(std::move(s)));
}

// The long tunes are made when first mixed in a headless run, which mixes nothing unless asked
// to write what it plays; a window's run makes them at once, off the audio thread.
std::shared_ptr<AudioClip> Made(const char* name, float seconds, std::vector<float> (*make)()) {
    if (!Application::isHeadless()) return Finish(name, make());
    // The length is promised before the samples exist, so `seconds` must be the constant that
    // `make` passes to Buffer; both truncate the same product, 72000 samples for 1.5 s.
    return AudioClip::Deferred(name, SoundSynth::kRate, 1, static_cast<int>(seconds * kRateF),
                               [make] { return Finished(make()); });
}

// A bright note: a few harmonics falling off as 1/n, with a little vibrato.
float Brass(float phase, float t, int harmonics) {
    // `phase` is in cycles, not radians. The vibrato, 5.5 swings a second, scales the phase and
    // not the pitch, so its effect widens as the note goes on.
    float v = 0;
    float vib = 1.0f + 0.004f * std::sin(2 * kPi * 5.5f * t);
    for (int h = 1; h <= harmonics; ++h) v += std::sin(2 * kPi * phase * h * vib) / h;
    return v;
}

float NoteEnvelope(float t, float length, float attack = 0.01f, float release = 0.08f) {
    // A note sounds for `length` plus `release`. With length 0.11 and release 0.15, the release
    // factor at t = 0.185 is 1 - 0.075 / 0.15 = 0.5. Meanwhile the level sinks from 1 towards
    // 0.75.
    if (t < 0 || t > length + release) return 0;
    float a = std::min(1.0f, t / attack);
    float r = t > length ? 1.0f - (t - length) / release : 1.0f;
    return a * r * (0.75f + 0.25f * std::exp(-t * 8.0f));
}

std::shared_ptr<AudioClip> MakeWhoosh() {
    auto s = Buffer(0.32f);
    Noise n;
    Svf f, f2;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = i / kRateF, u = t / 0.32f;
        // The centre sweeps from 350 up to 2350 Hz and back. The power shifts the top to u = 0.42,
        // while the loudness below peaks sooner, near u = 0.31.
        float hz = 350.0f + 2000.0f * std::sin(kPi * std::pow(u, 0.8f));
        float env = std::pow(std::sin(kPi * std::pow(u, 0.6f)), 2.0f);
        float x = n.Next();
        s[i] = (f.Band(x, hz, 2.5f) + 0.5f * f2.Band(x, hz * 1.9f, 4.0f)) * env;
    }
    return Finish("whoosh", std::move(s));
}

std::shared_ptr<AudioClip> MakeThud() {
    auto s = Buffer(0.35f);
    Noise n;
    Svf f;
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = i / kRateF;
        float hz = 48.0f + 120.0f * std::exp(-t * 28.0f);
        // The phase is summed step by step because the pitch falls, from 168 towards 48 Hz;
        // multiplying the current pitch by t would give a wrong sweep.
        phase += hz / kRateF;
        float body = std::sin(2 * kPi * phase) * std::exp(-t * 11.0f);
        float knock = f.Low(n.Next(), 900.0f) * std::exp(-t * 70.0f) * 1.6f;
        // tanh flattens the peaks, which thickens the hit; the final level is set in Finished.
        s[i] = std::tanh(1.6f * (body + knock));
    }
    return Finish("thud", std::move(s));
}

std::shared_ptr<AudioClip> MakeClick() {
    auto s = Buffer(0.04f);
    Noise n;
    Svf f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = i / kRateF;
        // The noise dies faster than the tone: after 5 ms about 0.11 of it is left, against 0.43
        // of the tone.
        s[i] = std::sin(2 * kPi * 1750.0f * t) * std::exp(-t * 170.0f) +
               0.35f * f.Band(n.Next(), 4000.0f, 1.5f) * std::exp(-t * 450.0f);
    }
    return Finish("click", std::move(s));
}

std::shared_ptr<AudioClip> MakeTick() {
    auto s = Buffer(0.09f);
    for (size_t i = 0; i < s.size(); ++i) {
        // The 1.5 ms ramp at the end of the product, 72 samples, softens the onset.
        float t = i / kRateF;
        // A wood block: two inharmonic partials that die fast.
        s[i] = (std::sin(2 * kPi * 1040.0f * t) +
                0.55f * std::sin(2 * kPi * 2610.0f * t) * std::exp(-t * 40.0f)) *
               std::exp(-t * 55.0f) * std::min(1.0f, t / 0.0015f);
    }
    return Finish("tick", std::move(s));
}

constexpr float kFanfareSeconds = 1.5f, kStingSeconds = 1.0f;

std::vector<float> FanfareSamples() {
    auto s = Buffer(kFanfareSeconds);
    // Rising C major arpeggio, then the full chord held.
    struct Note {
        float start, length, hz;
    };
    const Note notes[] = {{0.00f, 0.11f, 523.25f}, {0.13f, 0.11f, 659.25f}, {0.26f, 0.11f, 783.99f},
                          {0.40f, 0.95f, 1046.5f}, {0.40f, 0.95f, 783.99f}, {0.40f, 0.95f, 659.25f},
                          {0.40f, 0.95f, 523.25f}};
    // Notes are added together, so releases overlap: the first rings until 0.26 s, over the second
    // from 0.13 s. The chord ends at 0.40 + 0.95 + 0.15 = 1.5 s, just filling the buffer.
    for (const Note& note : notes)
        for (size_t i = static_cast<size_t>(note.start * kRateF); i < s.size(); ++i) {
            float t = i / kRateF - note.start;
            float e = NoteEnvelope(t, note.length, 0.012f, 0.15f);
            // The envelope is also zero at the very start of a note, so the time test is needed to
            // tell its end from its beginning.
            if (e <= 0 && t > note.length) break;
            s[i] += 0.3f * e * Brass(note.hz * t, t, 6);
        }
    return s;
}

std::vector<float> StingSamples() {
    auto s = Buffer(kStingSeconds);
    // Falling minor steps, the last one held with a slow tremolo.
    struct Note {
        float start, length, hz;
    };
    const Note notes[] = {
        {0.0f, 0.18f, 392.0f}, {0.2f, 0.18f, 369.99f}, {0.4f, 0.5f, 349.23f}, {0.4f, 0.5f, 277.18f}};
    for (const Note& note : notes)
        for (size_t i = static_cast<size_t>(note.start * kRateF); i < s.size(); ++i) {
            float t = i / kRateF - note.start;
            float e = NoteEnvelope(t, note.length, 0.015f, 0.1f);
            if (e <= 0 && t > note.length) break;
            // Only the two held notes, 0.5 s long, pass the test; their level swings between 0.6
            // and 1.0.
            float trem = note.length > 0.3f ? 0.8f + 0.2f * std::sin(2 * kPi * 6.0f * t) : 1.0f;
            float v = 0;
            // Odd harmonics only, for a hollow tone; the weights fall fast: 1, then 1/5.8 for the
            // third and 1/15.4 for the fifth.
            for (int h = 1; h <= 7; h += 2) v += std::sin(2 * kPi * note.hz * t * h) / (h * h * 0.6f + 0.4f);
            s[i] += 0.35f * e * trem * v;
        }
    return s;
}

}  // namespace

// Each sound is made once per process (the fanfare alone is some 15 ms of maths) and shared
// afterwards: clips are never changed once made, so every scene may hold the same one.
std::shared_ptr<AudioClip> SoundSynth::Whoosh() {
    static const std::shared_ptr<AudioClip> clip = MakeWhoosh();
    return clip;
}
std::shared_ptr<AudioClip> SoundSynth::Thud() {
    static const std::shared_ptr<AudioClip> clip = MakeThud();
    return clip;
}
std::shared_ptr<AudioClip> SoundSynth::Click() {
    static const std::shared_ptr<AudioClip> clip = MakeClick();
    return clip;
}
std::shared_ptr<AudioClip> SoundSynth::Tick() {
    static const std::shared_ptr<AudioClip> clip = MakeTick();
    return clip;
}
std::shared_ptr<AudioClip> SoundSynth::Fanfare() {
    // The first call settles whether the tune is made at once or deferred, so the headless flag
    // must be set before it.
    static const std::shared_ptr<AudioClip> clip = Made("fanfare", kFanfareSeconds, FanfareSamples);
    return clip;
}
std::shared_ptr<AudioClip> SoundSynth::Sting() {
    static const std::shared_ptr<AudioClip> clip = Made("sting", kStingSeconds, StingSamples);
    return clip;
}

std::shared_ptr<AudioClip> SoundSynth::ByName(std::string_view name) {
    if (name == "whoosh") return Whoosh();
    if (name == "thud") return Thud();
    if (name == "click") return Click();
    if (name == "tick") return Tick();
    if (name == "fanfare") return Fanfare();
    if (name == "sting") return Sting();
    return nullptr;
}

std::vector<std::string_view> SoundSynth::names() {
    // Must list the same names as the branches of ByName, because IsBuiltIn looks only here.
    return {"whoosh", "thud", "click", "tick", "fanfare", "sting"};
}

bool SoundSynth::IsBuiltIn(std::string_view name) {
    for (std::string_view n : names())
        if (n == name) return true;
    return false;
}

}  // namespace vantorel
