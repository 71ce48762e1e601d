#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/data/enums.h"
#include "game/services/analytics_event.h"
#include "game/services/analytics_param.h"
#include "platform/analytics_service.h"

namespace vantorel {

class RemoteConfigService;

// The game's one door to the analytics service: one post_event_ operation per event, taking
// plain game values; the four user properties; and the start-up read of the remote configuration
// into DataLoader's settings. Lives in the start-up scene and survives scene loads; reached
// through `me`. A second copy brought by a later scene destroys its own object.
//
// Debug builds send nothing (no event, no user property), so development runs do not pollute
// the figures; the setting "analytics.sendInDebugBuilds" (true) turns sending on for them.
class AnalyticsManager : public Component {
  public:
    static inline AnalyticsManager* me = nullptr;

    // The remote values have been read into DataLoader's settings; the start-up gate of the screen
    // manager polls it once a frame (it waits at most 5 s). Set on the main thread, after the
    // values.
    bool is_fetch_with_remote = false;
    // No remote value can arrive any more in this run: they are in, the build has no address, or
    // the fetch has failed or could not start. The start-up gate stops waiting then, rather than
    // sitting out its 5 s for an answer that cannot come.
    bool isRemoteConfigSettled() const { return is_fetch_with_remote || remoteSettled_; }
    // Whether events and user properties are sent: false in debug builds unless the setting says.
    bool sendEvents = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- events with parameters (each argument becomes the parameter of the same place) ---
    void post_event_start_session(int playTime, int idMaterial, const std::string& weapon, int idSkin);
    void post_event_end_session(int playTime, int idMaterial, const std::string& weapon, int idSkin,
                                int rankUser, int gold, int playTime_Session);
    // `idMode`: the mode's name ("Survival" …), "ZombieCity" or "Tut".
    void post_event_level_start(const std::string& idMode);
    void post_event_level_end(int playTime, const std::string& mode, const std::string& weapon, int top,
                              int amountKill, int rankUser);
    // `result` "win" or "lose"; `day` the Vazodo Rero day.
    void post_event_play_zombie_end(const std::string& result, int revive, int day, const std::string& weapon,
                                    const std::string& ability);
    void post_event_play_survival_end(int result, int revive, int kill, const std::string& weapon, int map);
    // `ability`: the upgraded property's name ("MoveSpeed" …).
    void post_event_zombie_upgrade(const std::string& ability, int level);
    void post_event_zombie_upgrade(Property property, int level);
    void post_event_eco_gold_earned(int amount, const std::string& source);
    // `amount`: the gold spent, as a positive number.
    void post_event_eco_gold_spent(int amount, const std::string& spent_for);
    void post_event_weapon_purchase(const std::string& weapon);
    // `type`: "Gold" or "Ads".
    void post_event_weapon_unlock(const std::string& weapon, const std::string& type);
    void post_event_skin_weapon_unlock(const std::string& weapon, int idSkin);
    // `skin`: the character skin's name; `type`: "Gold", "Ads" or "Offer".
    void post_event_skin_char_unlock(const std::string& skin, const std::string& type);
    // Sent as "ad_inter_fail" with the text under "errormsg".
    void post_event_ad_inters_fail(const std::string& errormsg);
    // `type`: the rewarded placement ("Start Bigger", "X3 Gold", "Revive_Survival" …).
    void post_event_ads_reward_click(const std::string& type);
    void post_event_ads_reward_show(const std::string& type);
    void post_event_ads_reward_complete(const std::string& type);
    void post_event_ads_reward_fail(const std::string& type);
    // `playtime` 1..15 sends check_point_01..15 with `time_stamp` (seconds played); any other
    // value sends nothing.
    void post_event_check_point(int playtime, int time_stamp);
    // `seconds` since start-up.
    void post_event_first_play_zombie(int seconds);

    // --- events without parameters ---
    void post_event_ad_inters_trigger();
    void post_event_ad_inters_show();
    void post_event_ad_inter_complete();
    void post_event_unlock_zombie_city_by_ads();
    void post_event_play_survival_unlock_map2();
    void post_event_play_survival_unlock_map3();
    void post_event_show_skin_offer();
    void post_event_show_skin_offer_click_ads();
    void post_event_show_survival_revive();
    void post_event_show_survival_revive_click_ads();
    void post_event_show_survival_revive_click_gold();
    void post_event_show_zombie_revive();
    void post_event_show_zombie_revive_click_ads();
    void post_event_show_zombie_revive_click_gold();
    void post_event_show_x3_survival();
    void post_event_show_x3_survival_click();
    void post_event_show_x3_zombie();
    void post_event_show_x3_zombie_click();
    void post_event_show_ability_offer();
    void post_event_show_ability_offer_click();
    void post_event_show_ability_offer_change();
    void post_event_click_share();

    // --- user properties ---
    // "retent_type" (whole days from the record's timeInstall to its time), "days_played",
    // "session_count", "check_point" (playTime), each as text. False when the record is missing
    // or a date cannot be read (the other properties are still set); the start-up load logs it.
    bool OnSetUserProperty();
    // Sets one user property; failures of the service are dropped.
    void OnSetProperty(const std::string& key, const std::string& value);
    void OnSetProperty(const std::string& key, int64_t value) { OnSetProperty(key, std::to_string(value)); }

    // --- remote configuration ---
    // Starts the one fetch of the run (AnalyticsManager starts it one frame after its Start).
    void fetch();
    // Reads "AOA_FirstOpen", "AOA_SessionStart", "AOA_SwitchApps" (bools) and
    // "AOA_SwitchApps_Seconds" (whole seconds) into DataLoader's settings, then sets
    // is_fetch_with_remote. A key the server does not send reads as false or 0.
    void RefrectProperties();

  private:
    using Params = std::vector<AnalyticsParameter>;
    static AnalyticsParameter P(AnalyticsParam name, int64_t value);
    static AnalyticsParameter P(AnalyticsParam name, const std::string& value);
    void Post(AnalyticsEvent event, const Params& params = {});
    Routine FetchAfterFirstFrame();

    AnalyticsService* service_ = nullptr;
    RemoteConfigService* remoteConfig_ = nullptr;
    bool remoteAddressMissing_ = false;
    bool fetchStarted_ = false;
    bool fetchEnded_ = false;
    bool remoteSettled_ = false;  // see isRemoteConfigSettled
};

}  // namespace vantorel
