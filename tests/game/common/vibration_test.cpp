/*
 * Checks which vibration requests reach the desktop vibrator, which records them. A request passes
 * only with platform services in the engine, the player's preference on and a sensible duration.
 */
#include "game/common/vibration.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "platform/vibrator.h"
#include "tests/platform/temp_dir.h"

namespace vantorel {
namespace {

TEST(Vibration, VibratesOnlyWhileThePlayerHasItOn) {
    testing::TempDir dir;
    PlatformOptions options;
    options.dataDirOption = dir.path();
    options.assetsDir = VANTOREL_ASSETS_DIR;
    // Keeps the test self-contained: no outside programs and no log file.
    options.startPrograms = false;
    options.logToFile = false;
    std::string error;
    auto platform = PlatformServices::CreateDesktop(options, &error);
    ASSERT_TRUE(platform) << error;
    auto& vibrator = dynamic_cast<DesktopVibrator&>(platform->vibrator());
    {
        // The system added below works on *platform, so the engine has to be gone before the
        // platform is; this scope ends it first.
        Engine engine;
        Vibration::Vibrate(40);  // no platform services in the frame loop yet: nothing to do
        engine.AddSystem(std::make_unique<PlatformServicesSystem>(*platform));

        Vibration::Vibrate(40);  // the preference is missing: off
        PlayerPrefs::SetInt(Vibration::kPreferenceKey, 0);
        Vibration::Vibrate(40);
        EXPECT_TRUE(vibrator.requests().empty());

        PlayerPrefs::SetInt(Vibration::kPreferenceKey, 1);
        EXPECT_TRUE(Vibration::isOn());
        Vibration::Vibrate(40);
        Vibration::Vibrate(0);     // not a duration
        Vibration::Vibrate(9000);  // longer than a phone allows
        // Of all the calls above one got through: unsuitable durations are dropped, not cut to a
        // limit.
        ASSERT_EQ(vibrator.requests().size(), 1u);
        EXPECT_EQ(vibrator.requests()[0].milliseconds, 40);
    }
}

}  // namespace
}  // namespace vantorel
