#pragma once

namespace vantorel {

// The game's one way to vibrate the device.
class Vibration {
  public:
    // Preference that switches vibration on (1) or off (0 or missing); the pause popup edits it.
    static constexpr const char* kPreferenceKey = "Vibrate";

    // Vibrates for `milliseconds` (1..5000) while the preference "Vibrate" is 1; otherwise, or
    // without a device vibrator (no platform services), nothing happens.
    static void Vibrate(int milliseconds);
    // Whether the player has vibration switched on.
    static bool isOn();
};

}  // namespace vantorel
