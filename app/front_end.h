#pragma once

#include <cstdint>
#include <string>

namespace vantorel {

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
};

// Sets up the engine and runs the game in a window or headless; returns the process exit code.
int RunFrontEnd(const FrontEndOptions& options);

}  // namespace vantorel
