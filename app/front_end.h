#pragma once

#include <cstdint>
#include <string>

namespace vantorel {

class Engine;

struct FrontEndOptions {
    bool headless = false;
    int frames = 0;
    std::string scene;
    std::string dataDir;
    std::string screenshot;
    uint64_t seed = 0;
    bool autoplay = false;
    int matches = 1;
    int width = 540;
    int height = 960;
    bool verbose = false;
    std::string record;    // --record FILE: write the seed and the input of the run
    std::string replay;    // --replay FILE: play a recorded run again
    std::string shotsDir;  // --shots DIR: with --autoplay, pictures of every match's screens
    std::string audioOut;  // --audio-out FILE: what the sound mixer plays, as a WAVE file
};

// Sets up the engine and runs the game in a window or headless; returns the process exit code.
int RunFrontEnd(const FrontEndOptions& options);

// With --audio-out, starts writing what the engine's mixer plays into the file: false (and a line
// on stderr) when the file cannot be made. Every front end calls it once its engine exists.
bool StartAudioOut(const FrontEndOptions& options, Engine& engine);
// With --audio-out, completes the file: false (and a line on stderr) when it could not be written.
bool FinishAudioOut(const FrontEndOptions& options, Engine& engine);

constexpr int kAudioOutNotWritten = 10;

}  // namespace vantorel
