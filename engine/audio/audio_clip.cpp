/*
 * Holds and converts sound data: every constructor path ends in a name, a rate, a channel count
 * and interleaved floats. Integer PCM and WAV input are scaled to floats up front, while a
 * deferred clip keeps a function that the first call to samples() runs through MakeNow. The frame
 * count is fixed at creation, so length() can be asked without making the samples. WriteWav goes
 * the other way and reduces the floats to 16 bits.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace vantorel {

// The initialisers run in declaration order: channels_ is clamped before it divides, and frames_
// reads samples.size() before the vector is moved away. A trailing part of a frame is not counted,
// so 5 stereo samples give 2 frames.
AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      frequency_(std::max(1, frequency)),
      channels_(std::clamp(channels, 1, 2)),
      frames_(static_cast<int>(samples.size() / static_cast<size_t>(channels_))),
      samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int frequency, int channels, int frames,
                                               std::function<std::vector<float>()> make) {
    auto clip = std::make_shared<AudioClip>(std::move(name), frequency, channels, std::vector<float>());
    // The constructor counted 0 frames from the empty vector; the promised count replaces it.
    clip->frames_ = std::max(0, frames);
    clip->make_ = std::move(make);
    clip->pending_.store(true, std::memory_order_release);
    return clip;
}

void AudioClip::MakeNow() const {
    // Threads that read first at the same moment wait here until one of them has filled samples_.
    // If make_ throws, the flag stays unset and the next reader tries again.
    std::call_once(made_, [this] {
        samples_ = make_();
        // Never more or fewer frames than the clip was said to have: voices are timed by them.
        samples_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0.0f);
        // Frees whatever the function captured, as it is not called again.
        make_ = nullptr;
        // Stored last, with release: a reader whose acquire load in samples() sees false also sees
        // the finished vector and skips the call_once.
        pending_.store(false, std::memory_order_release);
    });
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int frequency, int channels,
                                                std::vector<float> samples) {
    return std::make_shared<AudioClip>(std::move(name), frequency, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromPCM16(std::string name, int frequency, int channels,
                                                const std::vector<int16_t>& samples) {
    std::vector<float> f(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    for (size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
    return FromFloat(std::move(name), frequency, channels, std::move(f));
}

namespace {
uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot open the sound {}", path);
        return nullptr;
    }
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
        Log::Error("Sound {} not read: {}", path, why);
        return nullptr;
    };
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    // Walks the chunks in whatever order they come and skips unknown ones. If a kind appears
    // twice, the later one counts.
    for (size_t pos = 12; pos + 8 <= d.size();) {
        uint32_t size = U32(&d[pos + 4]);
        const uint8_t* body = &d[pos + 8];
        size_t avail = d.size() - pos - 8;
        if (std::memcmp(&d[pos], "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) return fail("the format chunk is cut short");
            format = U16(body);
            channels = U16(body + 2);
            rate = static_cast<int>(U32(body + 4));
            bits = U16(body + 14);
            if (format == 0xFFFE && size >= 26) format = U16(body + 24);  // extensible: sub-format
        } else if (std::memcmp(&d[pos], "data", 4) == 0) {
            data = body;
            // A data chunk that claims more bytes than the file holds is cut to what is there.
            dataSize = std::min<size_t>(size, avail);
        }
        // Chunks are padded to an even length and the pad byte is not in the size: a size of 5
        // moves on by 14.
        pos += 8 + size + (size & 1);
    }
    if (!format) return fail("no format chunk");
    if (!data) return fail("no data chunk");
    if (channels < 1 || channels > 2) return fail("only mono and stereo sounds are supported");
    if (rate < 1000 || rate > 192000) return fail("the sample rate is out of range");
    bool isFloat = format == 3;
    if (!(format == 1 || (isFloat && bits == 32))) return fail("not integer or 32-bit float PCM");
    if (!isFloat && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return fail("unsupported sample size");
    size_t bytes = static_cast<size_t>(bits / 8);
    size_t count = dataSize / bytes;
    // Drops an unpaired last sample, so 7 stereo samples become 6.
    count -= count % static_cast<size_t>(channels);
    std::vector<float> s(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = data + i * bytes;
        float v = 0;
        if (isFloat) {
            std::memcpy(&v, p, 4);
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1 and 192 becomes
            // 0.5.
            v = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
        } else if (bits == 24) {
            // The three bytes go to the top of the 32-bit value so that their sign bit becomes its
            // sign bit. Bytes 00 00 40 give 0x40000000, which is 0.5 after the division.
            int32_t x = (p[0] << 8) | (p[1] << 16) | (p[2] << 24);
            v = static_cast<float>(x) / 2147483648.0f;
        } else {
            v = static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
        }
        // Float files can hold NaN or infinity, which become silence here.
        s[i] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    return FromFloat(std::filesystem::path(path).stem().string(), rate, channels, std::move(s));
}

bool AudioClip::WriteWav(const std::string& path) const {
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Fills a deferred clip first if nothing has read it yet.
    const std::vector<float>& all = samples();
    uint32_t dataBytes = static_cast<uint32_t>(all.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36.
    put32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(static_cast<uint16_t>(channels_));
    put32(static_cast<uint32_t>(frequency_));
    put32(static_cast<uint32_t>(frequency_ * channels_ * 2));
    put16(static_cast<uint16_t>(channels_ * 2));
    put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(dataBytes);
    // Scaling by 32767 keeps +1 within int16_t. LoadWav divides by 32768, so a full-scale sample
    // reads back slightly lower.
    for (float v : all)
        put16(
            static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f) {
        Log::Error("Cannot write the sound {}", path);
        return false;
    }
    return true;
}

}  // namespace vantorel
