#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine_system.h"
#include "platform/data_dirs.h"
#include "platform/settings.h"

namespace vantorel {

class AdNetwork;
class AnalyticsService;
class AttributionService;
class CurlHttpClient;
class DesktopDevice;
class DesktopNotifications;
class DesktopOpener;
class DesktopShareSheet;
class DesktopVibrator;
class Device;
class HttpClient;
class HttpRemoteConfig;
class JsonLinesAnalytics;
class LocalAdNetwork;
class LocalAttribution;
class NotificationScheduler;
class PreferenceStore;
class ProcessLauncher;
class RemoteConfigService;
class ShareSheet;
class SystemOpener;
class Vibrator;

struct PlatformOptions {
    std::string dataDirOption;  // the --data-dir value; empty for the XDG folders
    std::string assetsDir;      // holds settings.json
    // False in headless runs: the opener and the notifier only record what they were asked, so
    // simulations and tests never open browsers or pop notifications.
    bool startPrograms = true;
    bool logToFile = true;  // the log also goes to vantorel.log in the data folder
    // Non-zero: the local ad network draws its fills from this seed instead of the settings' one,
    // so a seeded headless run (autoplay, replays) gets the same ads every time.
    uint64_t adNetworkSeed = 0;
};

// Every desktop service the game uses, made once at start by the front end. Creating it installs
// the preference store behind PlayerPrefs and sets the application's data and cache paths; the
// engine (with its PlatformServicesSystem) must be destroyed before it.
class PlatformServices {
  public:
    static constexpr const char* kLogFileName = "vantorel.log";

    // Null, with `error` naming the folder and the reason, when the data or cache folder cannot be
    // used. A preference store that cannot be opened is replaced by one in memory (the error is in
    // the log): the game runs, but nothing it saves lasts.
    static std::unique_ptr<PlatformServices> CreateDesktop(const PlatformOptions& options,
                                                           std::string* error);
    // The browser's: the store and the data folder on the page's persistent storage (mounted and
    // read in before this is called), HTTP through fetch, the Web Share sheet, the page's own
    // notices for due reminders. `options.dataDirOption` names the persistent folder.
    static std::unique_ptr<PlatformServices> CreateWeb(const PlatformOptions& options, std::string* error);
    // Saves the preferences, writes what analytics still holds, and hands PlayerPrefs back to the
    // in-memory store.
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    const DataDirs& dirs() const { return dirs_; }
    const Settings& settings() const { return settings_; }
    PreferenceStore& store() { return *store_; }
    bool storeIsPersistent() const { return storeIsPersistent_; }
    ProcessLauncher& launcher() { return *launcher_; }
    SystemOpener& opener();
    Device& device();
    Vibrator& vibrator();
    HttpClient& http();
    AdNetwork& ads();
    LocalAdNetwork& localAds() { return *ads_; }  // its scripted mode, for tests of the game
    AttributionService& attribution();
    AnalyticsService& analytics();
    RemoteConfigService& remoteConfig();
    NotificationScheduler& notifications();
    DesktopNotifications& desktopNotifications() { return *notifications_; }
    ShareSheet& shareSheet();

    // Once a frame on the main thread: HTTP answers, ad network time (real seconds since the
    // last call), due notifications, ended helper programs.
    void Update(double realSeconds, int64_t nowUnixSeconds);
    // The app goes to the background or quits: preferences saved, analytics written.
    void Flush();

  private:
    PlatformServices() = default;
    // Puts `persistent` behind PlayerPrefs, or a store in memory (logged) when it is null.
    void UseStore(std::shared_ptr<PreferenceStore> persistent);
    // The services both front ends build alike on the store, device, launcher and HTTP client
    // already made; the notifier is made but not started.
    void MakeSharedServices();

    DataDirs dirs_;
    Settings settings_;
    bool storeIsPersistent_ = false;
    bool ownsLogFile_ = false;
    std::shared_ptr<PreferenceStore> store_;
    std::unique_ptr<ProcessLauncher> launcher_;
    std::unique_ptr<SystemOpener> opener_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Vibrator> vibrator_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<LocalAdNetwork> ads_;
    std::unique_ptr<LocalAttribution> attribution_;
    std::unique_ptr<JsonLinesAnalytics> analytics_;
    std::unique_ptr<HttpRemoteConfig> remoteConfig_;
    std::unique_ptr<DesktopNotifications> notifications_;
    std::unique_ptr<ShareSheet> shareSheet_;
};

// Runs PlatformServices::Update at the start of every frame, with the real time since the last.
class PlatformServicesSystem : public EngineSystem {
  public:
    explicit PlatformServicesSystem(PlatformServices& services) : services_(services) {}
    // The services the frame loop runs, for the game's components to reach them through the engine.
    PlatformServices& services() const { return services_; }
    int order() const override { return -100; }
    void BeginFrame() override;

  private:
    PlatformServices& services_;
    double lastRealtime_ = -1;
};

}  // namespace vantorel
