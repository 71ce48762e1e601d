#pragma once

namespace vantorel {

struct FrontEndOptions;
class PlatformServices;

// The headless autoplay front end: boots the game on virtual time, lets the autopilot (or a
// recording) play `--matches` matches through the pointer, prints one line per match and a
// summary with the run's state hash. Returns the process exit code.
int RunAutoplay(const FrontEndOptions& options, PlatformServices& platform);

}  // namespace vantorel
