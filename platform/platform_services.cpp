/*
 * Builds, ticks and tears down the services that sit on an already made store, launcher, device
 * and HTTP client. A front end calls UseStore, makes the rest of those, then calls
 * MakeSharedServices, which dereferences them all. From then on BeginFrame measures the frame and
 * passes it to Update. The destructor flushes first, then releases users before what they use.
 */
#include "platform/platform_services.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "platform/analytics_service.h"
#include "platform/attribution_service.h"
#include "platform/device.h"
#include "platform/http_client.h"
#include "platform/local_ad_network.h"
#include "platform/memory_preference_store.h"
#include "platform/notification_scheduler.h"
#include "platform/preference_store.h"
#include "platform/process_launcher.h"
#include "platform/remote_config_service.h"
#include "platform/share_sheet.h"
#include "platform/system_opener.h"
#include "platform/utc_time.h"
#include "platform/vibrator.h"

namespace vantorel {

PlatformServices::~PlatformServices() {
    Flush();
    // The services that use the store and the HTTP client go first.
    shareSheet_.reset();
    notifications_.reset();
    // Its destructor cancels a pending request through the HTTP client, so it must go before
    // http_.
    remoteConfig_.reset();
    analytics_.reset();
    attribution_.reset();
    ads_.reset();
    http_.reset();
    // Only this object's own store is taken out; one installed since stays. After the null, the
    // next PlayerPrefs call makes a fresh store in memory.
    if (&PlayerPrefs::store() == store_.get()) PlayerPrefs::SetStore(nullptr);
    if (ownsLogFile_) Log::SetFile("");
}

void PlatformServices::UseStore(std::shared_ptr<PreferenceStore> persistent) {
    if (persistent) {
        store_ = std::move(persistent);
        storeIsPersistent_ = true;
    } else {
        Log::Error("The preferences are kept in memory only for this run: nothing saved will last");
        store_ = std::make_shared<MemoryPreferenceStore>();
    }
    PlayerPrefs::SetStore(store_);
}

void PlatformServices::MakeSharedServices() {
    const Settings& s = settings_;
    const std::string& data = dirs_.dataDir;
    Device* device = device_.get();
    // Reachability is read from the device at each call, not once here. The raw pointer holds
    // because ads_ is reset before device_ is destroyed.
    ads_ = std::make_unique<LocalAdNetwork>(s.ads, s.adNetwork, [device] {
        return device->internetReachability() != NetworkReachability::NotReachable;
    });
    attribution_ = std::make_unique<LocalAttribution>(*store_, data + "/" + LocalAttribution::kFileName);
    analytics_ = std::make_unique<JsonLinesAnalytics>(data + "/" + JsonLinesAnalytics::kFileName);
    remoteConfig_ = std::make_unique<HttpRemoteConfig>(*http_, *store_, s.remoteConfig);
    notifications_ = std::make_unique<DesktopNotifications>(*store_, *launcher_, s.notifications);
}

SystemOpener& PlatformServices::opener() {
    return *opener_;
}
Device& PlatformServices::device() {
    return *device_;
}
Vibrator& PlatformServices::vibrator() {
    return *vibrator_;
}
HttpClient& PlatformServices::http() {
    return *http_;
}
AdNetwork& PlatformServices::ads() {
    return *ads_;
}
AttributionService& PlatformServices::attribution() {
    return *attribution_;
}
AnalyticsService& PlatformServices::analytics() {
    return *analytics_;
}
RemoteConfigService& PlatformServices::remoteConfig() {
    return *remoteConfig_;
}
NotificationScheduler& PlatformServices::notifications() {
    return *notifications_;
}
ShareSheet& PlatformServices::shareSheet() {
    return *shareSheet_;
}

void PlatformServices::Update(double realSeconds, int64_t nowUnixSeconds) {
    http_->Poll();
    ads_->Update(realSeconds);
    notifications_->Update(nowUnixSeconds);
    launcher_->Reap();
}

// The null tests matter when creation gave up early: the destructor still calls this, with no
// store or services made.
void PlatformServices::Flush() {
    if (store_) store_->Save();
    if (analytics_) analytics_->Flush();
    if (attribution_) attribution_->Flush();
}

void PlatformServicesSystem::BeginFrame() {
    double now = Time::realtimeSinceStartupAsDouble();
    // lastRealtime_ starts at -1, so the first frame counts as 0 seconds: frames at 5.00 and 5.02
    // give 0, then 0.02.
    double delta = lastRealtime_ < 0 ? 0 : now - lastRealtime_;
    lastRealtime_ = now;
    services_.Update(delta, UtcTime::NowUnixSeconds());
}

}  // namespace vantorel
