#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace vantorel {

// Writes what the mixer plays into a 16-bit stereo WAVE file as it is mixed, so that the sound of
// a run can be heard and checked where no sound device exists. The mixer appends from whichever
// thread mixes (the audio device's, or the main thread for the null device), so it locks inside.
// The file is complete once the recorder closes (Close or its destruction).
class AudioRecorder {
  public:
    // Opens `path` for writing at `rate` frames a second; false (logged) when it cannot.
    bool Open(const std::string& path, int rate);
    // Appends `frames` stereo frames (2 floats each, -1..1).
    void Append(const float* stereo, int frames);
    // Fills in the sizes and closes the file; false (logged) when the file could not be written.
    bool Close();
    ~AudioRecorder();

    bool isOpen() const;
    int64_t framesWritten() const;
    const std::string& path() const { return path_; }

  private:
    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::string path_;
    int rate_ = 48000;
    int64_t frames_ = 0;
    bool failed_ = false;
};

}  // namespace vantorel
