/*
 * Gates vibration requests by the player's preference, the allowed duration and the presence of
 * platform services.
 */
#include "game/common/vibration.h"

#include "game/common/platform_access.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "platform/vibrator.h"

namespace vantorel {

bool Vibration::isOn() {
    return PlayerPrefs::GetInt(kPreferenceKey, 0) == 1;
}

void Vibration::Vibrate(int milliseconds) {
    // Out-of-range durations are dropped, not clamped: 6000 gives no vibration at all.
    if (!isOn() || milliseconds < 1 || milliseconds > 5000) return;
    if (PlatformServices* platform = CurrentPlatform()) platform->vibrator().Vibrate(milliseconds);
}

}  // namespace vantorel
