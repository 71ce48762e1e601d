#pragma once

#include <string>
#include <vector>

#include "engine/core/engine_system.h"

namespace vantorel {

// Times a start of the game in a window on the real clock, from the process's exec to the first
// screen a player can use (the tutorial running for a new player, the lobby for the others), and
// logs where the time went, one line at Info level (the log file; the console with --verbose):
//   "Start-up: FormTutorial on screen 0.62 s after exec (to main 0.01, services 0.03, content
//    0.10, window 0.16, start-up scene 0.05, gate 0.02, FormTutorial scene 0.21, first frame 0.04)"
// The front end marks its own steps (Mark); the scenes, the gate and the first frame of the form
// are seen from the frame loop. The overlay's fade over the new form is reported after it.
class StartupReport : public EngineSystem {
  public:
    // Seconds since the process was executed (the kernel's start time of the process; since the
    // first mark where that cannot be read). In a browser: since the page's navigation.
    static double SinceExec();
    // Records that a step of the start ended now.
    static void Mark(const std::string& step);

    int order() const override { return 2000; }
    void OnSceneLoaded(Scene& scene) override;
    void EndFrame() override;

    // The line for a set of marks (seconds since exec, in order).
    struct Step {
        std::string name;
        double at;
    };
    static std::string Line(const std::string& screen, const std::vector<Step>& steps);

  private:
    bool gateOpen_ = false;
    bool reported_ = false;
    bool overlayReported_ = false;
    std::string screen_;
};

}  // namespace vantorel
