#pragma once

namespace vantorel {

class PlatformServices;

// The phone's services (store, ads, analytics, vibrator …) that the running engine's frame loop
// drives, or null when the engine runs without them (tests of pure game logic). The front end
// adds them to the engine as its PlatformServicesSystem; game components look them up here
// rather than keeping a global of their own.
PlatformServices* CurrentPlatform();

}  // namespace vantorel
