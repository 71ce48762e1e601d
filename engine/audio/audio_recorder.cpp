/*
 * Writes a WAVE file in three stages: Open puts down a header with a data size of zero, Append
 * adds converted samples behind it and counts the frames, and Close returns to the start to write
 * the header again with the real size. A failed write, seek or close sets failed_, which lasts
 * until the next Open, stops further appends and makes Close return false.
 */
#include "engine/audio/audio_recorder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"

namespace vantorel {

namespace {

constexpr int kChannels = 2;

// The array type takes exactly four letters and the terminator, which is not written.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
// Low byte first, whatever the machine's own order: 48000 (0xBB80) goes out as 80 BB 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// The RIFF header of a 16-bit PCM stereo file holding `dataBytes` of samples.
std::vector<uint8_t> Header(int rate, uint32_t dataBytes) {
    std::vector<uint8_t> h;
    h.reserve(44);
    PutTag(h, "RIFF");
    // The RIFF size leaves out its own first eight bytes, hence 44 - 8 = 36 plus the samples.
    Put32(h, 36 + dataBytes);
    PutTag(h, "WAVE");
    PutTag(h, "fmt ");
    Put32(h, 16);
    Put16(h, 1);
    Put16(h, kChannels);
    Put32(h, static_cast<uint32_t>(rate));
    // Bytes per second, then below it bytes per frame: at 48000 Hz these are 192000 and 4.
    Put32(h, static_cast<uint32_t>(rate * kChannels * 2));
    Put16(h, kChannels * 2);
    Put16(h, 16);
    PutTag(h, "data");
    Put32(h, dataBytes);
    return h;
}

}  // namespace

bool AudioRecorder::Open(const std::string& path, int rate) {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    path_ = path;
    rate_ = rate;
    frames_ = 0;
    failed_ = false;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        Log::Error("The sound cannot be written to {}", path);
        return false;
    }
    // This header holds the place for the final one, which has the same length and so never
    // touches the samples.
    const std::vector<uint8_t> header = Header(rate_, 0);
    if (std::fwrite(header.data(), 1, header.size(), file_) != header.size()) failed_ = true;
    return !failed_;
}

void AudioRecorder::Append(const float* stereo, int frames) {
    std::lock_guard lock(mutex_);
    if (!file_ || failed_ || frames <= 0) return;
    // Clamping comes before scaling so that loud input cannot wrap round in 16 bits. Full scale is
    // 32767 both ways: -1 becomes -32767, and 0.5 becomes 16384 after rounding.
    std::vector<int16_t> pcm(static_cast<size_t>(frames) * kChannels);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(stereo[i], -1.0f, 1.0f) * 32767.0f));
    // The samples go out little-endian, as WAVE wants (the machines the game runs on are).
    if (std::fwrite(pcm.data(), sizeof(int16_t), pcm.size(), file_) != pcm.size()) {
        failed_ = true;
        Log::Error("The sound file {} could not be written on", path_);
        return;
    }
    // Counted only after a full write, since Close works out the data size from it.
    frames_ += frames;
}

bool AudioRecorder::Close() {
    std::lock_guard lock(mutex_);
    // A repeated Close, such as the destructor's after an explicit one, writes nothing and gives
    // the earlier result again.
    if (!file_) return !failed_;
    const uint32_t dataBytes = static_cast<uint32_t>(frames_ * kChannels * 2);
    const std::vector<uint8_t> header = Header(rate_, dataBytes);
    if (std::fseek(file_, 0, SEEK_SET) != 0 ||
        std::fwrite(header.data(), 1, header.size(), file_) != header.size())
        failed_ = true;
    // Closing flushes buffered data and can fail even when the writes succeeded, so its result
    // counts too.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_) Log::Error("The sound file {} is incomplete", path_);
    return !failed_;
}

AudioRecorder::~AudioRecorder() {
    Close();
}

bool AudioRecorder::isOpen() const {
    std::lock_guard lock(mutex_);
    return file_ != nullptr;
}

int64_t AudioRecorder::framesWritten() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

}  // namespace vantorel
