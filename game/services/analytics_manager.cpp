#include "game/services/analytics_manager.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/common/date_time.h"
#include "game/common/platform_access.h"
#include "game/data/data_loader.h"
#include "platform/platform_services.h"
#include "platform/remote_config_service.h"

namespace vantorel {

namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// The setting "analytics.sendInDebugBuilds", false when missing or not a bool.
bool SendInDebugBuilds(const PlatformServices& platform) {
    const nlohmann::json& doc = platform.settings().document();
    auto section = doc.find("analytics");
    if (section == doc.end() || !section->is_object()) return false;
    auto value = section->find("sendInDebugBuilds");
    if (value == section->end()) return false;
    if (!value->is_boolean()) {
        Log::Warning("Setting \"analytics.sendInDebugBuilds\" must be true or false; it is ignored");
        return false;
    }
    return value->get<bool>();
}

}  // namespace

void AnalyticsManager::Awake() {
    if (me && me != this) {
        Destroy(gameObject());
        return;
    }
    me = this;
    DontDestroyOnLoad(gameObject());
    sendEvents = !kDebugBuild;
    if (PlatformServices* platform = CurrentPlatform()) {
        service_ = &platform->analytics();
        remoteConfig_ = &platform->remoteConfig();
        remoteAddressMissing_ = platform->settings().remoteConfig.url.empty();
        remoteSettled_ = remoteAddressMissing_;
        if (kDebugBuild && SendInDebugBuilds(*platform)) sendEvents = true;
    } else {
        remoteSettled_ = true;
        Log::Warning(
            "AnalyticsManager: no platform services; events are dropped and the remote values keep "
            "their defaults");
    }
}

void AnalyticsManager::Start() {
    if (me != this) return;
    StartCoroutine(FetchAfterFirstFrame());
}

Routine AnalyticsManager::FetchAfterFirstFrame() {
    co_await NextFrame{};
    fetch();
}

void AnalyticsManager::OnDestroy() {
    if (me == this) me = nullptr;
}

AnalyticsParameter AnalyticsManager::P(AnalyticsParam name, int64_t value) {
    return {AnalyticsParamName(name), value};
}

AnalyticsParameter AnalyticsManager::P(AnalyticsParam name, const std::string& value) {
    return {AnalyticsParamName(name), value};
}

void AnalyticsManager::Post(AnalyticsEvent event, const Params& params) {
    if (!sendEvents || !service_) return;
    if (params.empty())
        service_->LogEvent(AnalyticsEventName(event));
    else
        service_->LogEvent(AnalyticsEventName(event), params);
}

bool AnalyticsManager::OnSetUserProperty() {
    if (!sendEvents) return true;  // nothing is sent from a debug build: not a failure
    const std::shared_ptr<GameSave>& save = DataLoader::gameSave;
    if (!save) return false;
    bool ok = true;
    const auto install = DateTime::Parse(save->timeInstall);
    const auto lastDay = DateTime::Parse(save->time);
    if (install && lastDay) {
        // Whole days, counted towards zero as a time span's day count is.
        OnSetProperty("retent_type", (lastDay->TotalSeconds() - install->TotalSeconds()) / 86400);
    } else {
        ok = false;
    }
    OnSetProperty("days_played", save->daysPlayed);
    OnSetProperty("session_count", save->sessionCount);
    OnSetProperty("check_point", save->playTime);
    return ok;
}

void AnalyticsManager::OnSetProperty(const std::string& key, const std::string& value) {
    if (!sendEvents || !service_) return;
    try {
        service_->SetUserProperty(key, value);
    } catch (const std::exception&) {
        // A failing analytics service must never stop the game; nothing depends on the property.
    }
}

void AnalyticsManager::fetch() {
    try {
        if (!remoteConfig_) {
            remoteSettled_ = true;
            return;
        }
        if (remoteAddressMissing_) {
            // A build without a configuration server: nothing to ask, the defaults stand.
            Log::Info(
                "Remote configuration: no address is set; the app-open ad settings keep their defaults");
            return;
        }
        remoteConfig_->Fetch();
        fetchStarted_ = true;
        fetchEnded_ = false;
    } catch (const std::exception& e) {
        remoteSettled_ = true;
        Log::Error("Remote configuration: the fetch could not start: {}", e.what());
    }
}

// The remote configuration service finishes its fetch on the main thread (its HTTP answers are
// taken in when the frame loop polls the client), so the completion step runs here, once a frame,
// and the values are in place before the flag.
void AnalyticsManager::Update() {
    if (!fetchStarted_ || fetchEnded_ || !remoteConfig_) return;
    const RemoteConfigStatus status = remoteConfig_->status();
    if (status == RemoteConfigStatus::Fetched) {
        fetchEnded_ = remoteSettled_ = true;
        RefrectProperties();
    } else if (status == RemoteConfigStatus::Failed) {
        // The service's warning is the one line about it: the settings keep their defaults.
        fetchEnded_ = remoteSettled_ = true;
    }
}

void AnalyticsManager::RefrectProperties() {
    if (!remoteConfig_) return;
    try {
        DataLoader::AOA_FirstOpen = remoteConfig_->GetBool("AOA_FirstOpen", false);
        Log::Warning("??? AOA_FirstOpen = {}", DataLoader::AOA_FirstOpen);
        DataLoader::AOA_SessionStart = remoteConfig_->GetBool("AOA_SessionStart", false);
        Log::Warning("??? AOA_SessionStart = {}", DataLoader::AOA_SessionStart);
        DataLoader::AOA_SwitchApps = remoteConfig_->GetBool("AOA_SwitchApps", false);
        Log::Warning("??? AOA_SwitchApps = {}", DataLoader::AOA_SwitchApps);
        int64_t seconds = remoteConfig_->GetInt64("AOA_SwitchApps_Seconds", 0);
        if (seconds < 0) {
            Log::Warning("Remote configuration: AOA_SwitchApps_Seconds {} is negative; 0 is used", seconds);
            seconds = 0;
        }
        DataLoader::AOA_SwitchApps_Seconds = seconds;
        Log::Warning("??? AOA_SwitchApps_Seconds = {}", DataLoader::AOA_SwitchApps_Seconds);
    } catch (const std::exception& e) {
        Log::Error("xxxxxxxxxxxxxxxxxxx: {}", e.what());
        return;
    }
    is_fetch_with_remote = true;
}

}  // namespace vantorel
