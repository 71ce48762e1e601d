#include <emscripten/emscripten.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "platform/analytics_service.h"
#include "platform/attribution_service.h"
#include "platform/local_ad_network.h"
#include "platform/notification_scheduler.h"
#include "platform/platform_services.h"
#include "platform/process_launcher.h"
#include "platform/remote_config_service.h"
#include "platform/sqlite_preference_store.h"
#include "platform/utc_time.h"
#include "platform/web/fetch_http_client.h"
#include "platform/web/synced_preference_store.h"
#include "platform/web/web_services.h"
#include "platform/web/web_share_sheet.h"

namespace vantorel {

namespace {

// The page's own address ("https://host:port"), which the browser build's settings may name as
// "{pageOrigin}": a same-origin answer shows every header to the page, the date among them.
std::string PageOrigin() {
    char* text = reinterpret_cast<char*>(EM_ASM_INT({ return vantorelNewUTF8(location.origin || ""); }));
    std::string origin = text ? text : "";
    free(text);
    return origin;
}

// A copy of the settings file with every "{pageOrigin}" replaced by the page's address; the
// file's own path when it cannot be read (Apply then reports it as missing or broken).
std::string WithPageOrigin(const std::string& file, const std::string& folder) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return file;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::string kMarker = "{pageOrigin}";
    const std::string origin = PageOrigin();
    for (size_t at = text.find(kMarker); at != std::string::npos; at = text.find(kMarker, at + origin.size()))
        text.replace(at, kMarker.size(), origin);
    const std::string copy = folder + "/settings.web.json";
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out << text;
    return out ? copy : file;
}

}  // namespace

std::unique_ptr<PlatformServices> PlatformServices::CreateWeb(const PlatformOptions& options,
                                                              std::string* error) {
    std::unique_ptr<PlatformServices> p(new PlatformServices());
    Application::SetPlatform(RuntimePlatform::WebGLPlayer);
    // The data folder is the persistent one; the cache (the shared picture) stays in memory.
    p->dirs_.dataDir = options.dataDirOption;
    p->dirs_.cacheDir = "/tmp/vantorel-cache";
    if (!p->dirs_.Prepare(error)) return nullptr;
    const std::string& data = p->dirs_.dataDir;
    Application::SetPersistentDataPath(data);
    Application::SetTemporaryCachePath(p->dirs_.cacheDir);
    // The log goes to the browser's console; a file would only fill the player's storage.

    // The game's settings, then the browser build's own, then the player's override.
    p->settings_.Apply(options.assetsDir + "/settings.json", true);
    p->settings_.Apply(WithPageOrigin(options.assetsDir + "/settings.web.json", p->dirs_.cacheDir), false);
    p->settings_.Apply(data + "/settings.json", false);

    auto sqlite = SqlitePreferenceStore::Open(data + "/" + SqlitePreferenceStore::kFileName,
                                              SqlitePreferenceStore::Journal::Rollback);
    p->UseStore(sqlite ? std::make_shared<SyncedPreferenceStore>(std::move(sqlite)) : nullptr);

    if (options.adNetworkSeed != 0) p->settings_.adNetwork.seed = options.adNetworkSeed;
    const Settings& s = p->settings_;
    // A page starts no programs: the launcher only records (the desktop notifier is never asked).
    p->launcher_ = std::make_unique<ProcessLauncher>(false);
    p->opener_ = std::make_unique<WebOpener>();
    p->device_ = std::make_unique<WebDevice>(*p->store_, s.reachability, *p->opener_);
    p->vibrator_ = std::make_unique<WebVibrator>();
    p->http_ = std::make_unique<FetchHttpClient>(s.http.maxBodyBytes);
    p->MakeSharedServices();
    p->notifications_->SetPresenter(ShowPageNotice);
    p->notifications_->Start(UtcTime::NowUnixSeconds());
    p->shareSheet_ = std::make_unique<WebShareSheet>();
    return p;
}

}  // namespace vantorel
