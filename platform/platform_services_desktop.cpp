/*
 * Assembles the desktop set of services in dependency order: folders, log, settings, store, then
 * the objects built on them. Each step uses what earlier ones left in the object, so moving one up
 * can dereference a null pointer. Only unusable folders make it return null.
 */
#include "platform/platform_services.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "platform/analytics_service.h"
#include "platform/attribution_service.h"
#include "platform/curl_http_client.h"
#include "platform/device.h"
#include "platform/local_ad_network.h"
#include "platform/notification_scheduler.h"
#include "platform/process_launcher.h"
#include "platform/remote_config_service.h"
#include "platform/share_sheet.h"
#include "platform/sqlite_preference_store.h"
#include "platform/system_opener.h"
#include "platform/utc_time.h"
#include "platform/vibrator.h"

namespace vantorel {

// The desktop's services: files in the XDG folders, libcurl, the desktop's opener and notifier.
std::unique_ptr<PlatformServices> PlatformServices::CreateDesktop(const PlatformOptions& options,
                                                                  std::string* error) {
    std::unique_ptr<PlatformServices> p(new PlatformServices());
    p->dirs_ = DataDirs::Resolve(options.dataDirOption);
    // Returning here destroys the half-built object, whose destructor copes with the store and
    // services still being null.
    if (!p->dirs_.Prepare(error)) return nullptr;
    const std::string& data = p->dirs_.dataDir;
    Application::SetPersistentDataPath(data);
    Application::SetTemporaryCachePath(p->dirs_.cacheDir);
    // Set before the store is opened, so that UseStore's error about a store in memory reaches the
    // file too.
    if (options.logToFile) {
        Log::SetFile(data + "/" + kLogFileName);
        p->ownsLogFile_ = true;
    }
    p->settings_ = Settings::Load(options.assetsDir + "/settings.json", data + "/settings.json");

    p->UseStore(SqlitePreferenceStore::Open(data + "/" + SqlitePreferenceStore::kFileName));

    // Must precede MakeSharedServices, which hands these settings to the ad network. A seed of 0
    // keeps the settings' own.
    if (options.adNetworkSeed != 0) p->settings_.adNetwork.seed = options.adNetworkSeed;
    const Settings& s = p->settings_;
    p->launcher_ = std::make_unique<ProcessLauncher>(options.startPrograms);
    p->opener_ = std::make_unique<DesktopOpener>(*p->launcher_, s.opener);
    p->device_ = std::make_unique<DesktopDevice>(*p->store_, s.reachability, *p->opener_);
    p->vibrator_ = std::make_unique<DesktopVibrator>();
    p->http_ = std::make_unique<CurlHttpClient>(s.http.maxBodyBytes);
    p->MakeSharedServices();
    // MakeSharedServices only constructs the notifier; what came due while the game was closed is
    // handled here.
    p->notifications_->Start(UtcTime::NowUnixSeconds());
    p->shareSheet_ = std::make_unique<DesktopShareSheet>(p->dirs_.cacheDir, *p->opener_);
    return p;
}

}  // namespace vantorel
