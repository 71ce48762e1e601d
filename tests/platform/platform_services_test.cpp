/*
 * Runs the desktop services together inside an engine's frame loop and checks what they leave on
 * disk. A settings file is written first, then the services are created, driven by RunFor and
 * destroyed, and the files are opened again from outside. PlayerPrefs is global state that uses
 * the services' store only while they live.
 */
#include "platform/platform_services.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "platform/ad_network.h"
#include "platform/analytics_service.h"
#include "platform/device.h"
#include "platform/local_ad_network.h"
#include "platform/memory_preference_store.h"
#include "platform/sqlite_preference_store.h"
#include "tests/platform/temp_dir.h"

namespace vantorel {
namespace {

using testing::TempDir;
using testing::WriteFile;

// Keeps all data below the test's own folder and starts no outside programs.
PlatformOptions Options(const TempDir& dir) {
    PlatformOptions o;
    o.dataDirOption = dir / "data";
    o.assetsDir = VANTOREL_ASSETS_DIR;
    o.startPrograms = false;
    return o;
}

TEST(PlatformServices, DesktopServicesRunInTheFrameLoopAndLeaveTheirFiles) {
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    // Must be written before the services are created, which is when it is read. The short times
    // keep the run below one virtual second.
    WriteFile(dir / "data/settings.json",
              R"({"adNetwork": {"initSeconds": 0.25, "loadLatencySeconds": 0.5}})");
    std::string error;
    {
        auto services = PlatformServices::CreateDesktop(Options(dir), &error);
        ASSERT_TRUE(services) << error;
        EXPECT_TRUE(services->storeIsPersistent());
        EXPECT_EQ(Application::persistentDataPath(), dir / "data");
        EXPECT_EQ(Application::temporaryCachePath(), dir / "data/cache");
        EXPECT_DOUBLE_EQ(services->settings().adNetwork.loadLatencySeconds, 0.5);
        EXPECT_EQ(&PlayerPrefs::store(), &services->store());

        Engine engine;  // 60 virtual frames a second
        // The system refers to the services, so the engine is declared after them and is destroyed
        // first.
        engine.AddSystem(std::make_unique<PlatformServicesSystem>(*services));
        AdNetwork& ads = services->ads();
        const AdSettings& ids = services->settings().ads;
        bool initialised = false;
        ads.Initialize(ids.mediationKey, services->device().deviceUniqueIdentifier(), [&] {
            initialised = true;
            // Asks for the ad from the start callback, the earliest point at which a load is
            // accepted.
            ads.Load(ids.android.rewarded);
        });
        services->localAds().ScriptLoad(AdFormat::Rewarded, {});
        // The start takes 0.25 s: 0.2 s is too early and 0.3 s in total is enough.
        engine.RunFor(0.2);
        EXPECT_FALSE(initialised);
        engine.RunFor(0.1);
        EXPECT_TRUE(initialised);
        engine.RunFor(0.5);
        EXPECT_TRUE(ads.IsReady(ids.android.rewarded));

        services->analytics().LogEvent("start_session", {{"play_time", int64_t{0}}});
        PlayerPrefs::SetString("GameSave", "{}");
    }
    // Once the services are gone PlayerPrefs has fallen back to a store in memory, so it does not
    // point at a destroyed one.
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(&PlayerPrefs::store()), nullptr);
    for (const char* name : {"prefs.sqlite3", "analytics.jsonl", "vantorel.log"})
        EXPECT_TRUE(std::filesystem::exists(dir / ("data/" + std::string(name)))) << name;
    auto store = SqlitePreferenceStore::Open(dir / "data/prefs.sqlite3");
    EXPECT_EQ(store->GetString("GameSave"), "{}");  // saved on the way out
}

TEST(PlatformServices, UnusableDataFolderIsAClearError) {
    TempDir dir;
    // A plain file takes the name the data folder needs, so the folder cannot be created.
    WriteFile(dir / "data", "a file, not a folder");
    std::string error;
    EXPECT_FALSE(PlatformServices::CreateDesktop(Options(dir), &error));
    // The message must name the path.
    EXPECT_NE(error.find(dir / "data"), std::string::npos) << error;
}

}  // namespace
}  // namespace vantorel
