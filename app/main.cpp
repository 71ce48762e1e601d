// The vantorel executable: the game in a window, or headless for tests and simulations.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/front_end.h"
#include "app/startup_report.h"

// An option that is left out keeps the value FrontEndOptions gives its field, since only the parse
// writes to opt.
int main(int argc, char** argv) {
    // Marked ahead of the parsing, so this step holds only the time from exec to here; the command
    // line's own cost falls into the next mark.
    vantorel::StartupReport::Mark("to main");
    vantorel::FrontEndOptions opt;
    CLI::App cli{"Vantorel - a portrait arena action game"};
    cli.add_flag("--headless", opt.headless, "Run without a window, on virtual time");
    cli.add_option("--frames", opt.frames, "Stop after this many frames (0 = run until quit)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", opt.scene, "Scene to open at start");
    cli.add_option("--data-dir", opt.dataDir, "Folder for the save, settings and logs");
    cli.add_option("--screenshot", opt.screenshot, "Render the frames, write this PNG and quit");
    cli.add_option("--seed", opt.seed, "Seed of the game's random draws");
    cli.add_flag("--autoplay", opt.autoplay, "An autopilot plays (headless simulations)");
    // Zero is refused, unlike for --frames: a MatchObserver that wants 0 matches returns at the
    // top of EndFrame and never asks the app to quit.
    cli.add_option("--matches", opt.matches, "Matches to play with --autoplay")->check(CLI::PositiveNumber);
    cli.add_option("--width", opt.width, "Window or capture width in pixels")->check(CLI::Range(64, 8192));
    cli.add_option("--height", opt.height, "Window or capture height in pixels")->check(CLI::Range(64, 8192));
    cli.add_option("--record", opt.record,
                   "With --autoplay: write the seed and the input of the run to FILE");
    // The file must exist at parse time, so a mistyped recording ends with exit code 1 before the
    // front end starts.
    cli.add_option("--replay", opt.replay, "Play a recorded run again (headless); implies --autoplay")
        ->check(CLI::ExistingFile);
    cli.add_option(
        "--shots", opt.shotsDir,
        "With --autoplay: pictures of each match's lobby, start, play, revive offer and results in DIR "
        "(needs a display or xvfb-run)");
    cli.add_option("--audio-out", opt.audioOut,
                   "Write what the sound mixer plays to FILE (16-bit stereo WAVE), headless too");
    cli.add_flag("--verbose", opt.verbose, "Write informational log lines to the console too");
    // CLI11 throws for --help as well as for faults; cli.exit prints the text for either and gives
    // the code that tells them apart.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help prints and ends well; every other fault is a bad command line (exit code 1).
        return cli.exit(e) == 0 ? 0 : 1;
    }
    return vantorel::RunFrontEnd(opt);
}
